#pragma once
// ProgressFiller — what the ending screen hands over to once the lootbox screen has slid in: the
// lootbox progress bar (or, in a demo, a stand-in) implements it.
class ProgressFiller {
public:
    virtual void fillProgress() = 0;

protected:
    ~ProgressFiller() = default;
};
