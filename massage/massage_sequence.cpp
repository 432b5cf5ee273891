#include "massage/massage_sequence.h"

#include "campaign/error.h"

namespace tarvik {

MassageOutcome RunMassage(Campaign&, const ReferenceData&, RandomSequence&, MessageSink&) {
    throw Error("the massage sequence is not built yet");
}

}  // namespace tarvik
