// The full reference data: every table and a full roster, for tests and benchmarks.
#pragma once

#include "reference/reference_data.h"

namespace tarvik::test {

// Reference data as start-up reads it: the tables of the hand-written Tarvik.ini and
// Brenlow.txt, and a full roster of 190 squadrons, squadron n of nation n % 5 named
// "Squadron n".
ReferenceData FullReference();

}  // namespace tarvik::test
