#pragma once
// The scene's outside-services objects, as an editor's scene holds them: the persistent
// "[PERSISTENT]ThirdParties" facade, and the game scene's "AppLifecycleTracker". Call once
// while building the game scene, after the game manager exists.
void addThirdParties();
