#pragma once
// The font files the interface is drawn and measured with, found through fontconfig (DejaVu
// Sans, Debian's fonts-dejavu-core, by default) rather than at a fixed path.
#include <string>

namespace engine {

// The path of the regular or bold face; empty when fontconfig knows no matching file.
std::string InterfaceFontFile(bool bold);

}  // namespace engine
