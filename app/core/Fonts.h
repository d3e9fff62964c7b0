#pragma once

namespace quorvy {
/// Loads the embedded Nunito and Baloo 2 fonts and makes Nunito 16 px the default text.
void loadFonts();
}  // namespace quorvy
