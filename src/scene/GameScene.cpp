#include "scene/GameScene.h"

#include "monetisation/ThirdPartiesSetup.h"
#include "screens/LoadingCover.h"

void buildGameScene(SceneContext&) {
    // The persistent objects first, in the order the first scene brings them up.
    LoadingCover::build();
    addThirdParties();
}
