#pragma once
#include "engine/cable/CableBody.h"

namespace hh {

/// How a cable end holds on to its body.
enum class CableLinkType {
    Attachment, ///< the end sits on the body's point
};

/// One end of a cable: link 0 leads (a character's hand), the last link is pulled (a weight).
struct CableLink {
    CableLinkType type = CableLinkType::Attachment;
    CableBodyId body; ///< the null id for an end on nothing

    /// An end fixed to the body's point.
    static CableLink Attachment(const CableBody& body) { return {CableLinkType::Attachment, body.Id()}; }
};

} // namespace hh
