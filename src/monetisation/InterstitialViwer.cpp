/*
 * Holds no advert state itself: timing and readiness are decided behind ThirdParties.
 */
#include "monetisation/InterstitialViwer.h"

#include "monetisation/ThirdParties.h"

void InterstitialViwer::showInterstitial() { ThirdParties::instance().showInterstitial(); }
