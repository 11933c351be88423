#pragma once

namespace orma {

// Qt's vectorised pixel routines (QImage::fill among them) can leave the processor's upper
// vector registers marked as in use; plain SSE arithmetic then runs several times slower until
// they are cleared. Clears them where the processor has them; does nothing elsewhere.
void clearUpperVectorState();

} // namespace orma
