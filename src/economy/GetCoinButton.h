#pragma once
// GetCoinButton — free coins for a watched rewarded advert: REWARD coins each time the advert
// grants its reward; a closed or failed advert pays nothing. Each press is its own request.
#include "engine/core/Component.h"

class GetCoinButton : public engine::Component {
public:
    static constexpr int REWARD = 400;

    void onClick();
};
