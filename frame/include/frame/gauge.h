#pragma once
// What a gauge module is written with, by purpose:
//
//   frame/elements.h  token records, shared variables, element builders, chain, mouse areas
//   frame/module.h    the module's declaration, the gauge-callback skeleton, host services, sounds
//   frame/idioms.h    the callback and click idioms of the element tables
//   frame/mapping.h   how the host maps values to pixels, for artwork that must agree
#include "frame/elements.h"
#include "frame/idioms.h"
#include "frame/module.h"
