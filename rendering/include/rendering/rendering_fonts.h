#pragma once

#include <QString>

namespace ludo {

// Registers the Roboto faces kept under <assetDir>/fonts/roboto. Returns false when a face could
// not be loaded (small print then falls back to the system's sans-serif).
bool loadRenderingFonts(const QString& assetDir);

}  // namespace ludo
