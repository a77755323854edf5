#pragma once
// PrefKey — the preferences keys of the player's progress.
//
// The key strings are arbitrary words, but saved progress is found only under these exact
// strings: never change one. Other keys of the store, listed so that none is reused:
// "ORDER"; "FirstTimePlay", "clearStage<N>", "KGS", "DMO", "LGN", "GOM", "MST", "PCOM";
// "retentionStamp"; "shouldInter", "shouldBanner"; one key per tank asset name;
// "PREF_LAST_ACCESS_DATE", "PREF_IDCU", "PREF_TRACKING_ENABLED", "PREF_REFERRER".
class PrefKey {
public:
    static constexpr const char* sound = "DDOOONNWWBO";       // int > 0 = on, default 1
    static constexpr const char* vibration = "VVIOSRIONS";    // int > 0 = on, default 1
    static constexpr const char* coinAmt = "SIRDIESALOT";     // coin amount, default 0
    static constexpr const char* stickIndex = "GNOMECORE";    // stirring stick index, default 1
    static constexpr const char* filled = "PICK_ME_UP";       // lootbox progress percent, default 0
    static constexpr const char* barrelIndex = "MTARIOZ";     // selected tank index, default 0
    static constexpr const char* stage = "IMYMEMINE";         // 0-based stage number, default 0
};
