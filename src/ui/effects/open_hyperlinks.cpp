/*
 * A click and a direct OpenLink call share one path to the opener.
 */
#include "ui/effects/open_hyperlinks.h"

namespace brimvale {

bool OpenHyperlinks::OpenLink() { return opener && opener->Open(link); }

void OpenHyperlinks::OnPointerClick(engine::PointerEventData&) { OpenLink(); }

}  // namespace brimvale
