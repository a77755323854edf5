#pragma once
// CustomerPictureSetter — shows the current customer's portrait at its own pixel size in a frame
// tinted one of `_colors`, drawn anew at every `setPicture`.
//
// A record whose portrait is not registered (a misspelt name) shows the default portrait and logs
// one line, so the order still reads.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

class CustomerPictureSetter : public engine::Component {
public:
    explicit CustomerPictureSetter(engine::Image* edgeImage = nullptr) : _edgeImage(edgeImage) {}

    void setPicture();

    // The portrait shown when a record's own is missing.
    static constexpr const char* DEFAULT_PICTURE = "customers/default";

    engine::Image* _edgeImage = nullptr; // editor
    std::vector<engine::Color> _colors = {
        rgb(248, 84, 88),  rgb(158, 119, 254), rgb(15, 180, 142),
        rgb(74, 119, 255), rgb(25, 216, 216),  rgb(200, 82, 247),
        rgb(255, 124, 26), rgb(239, 255, 29),
    };

protected:
    void awake() override;

private:
    static constexpr engine::Color rgb(int r, int g, int b) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
    }
    engine::Image* _picture = nullptr;
};
