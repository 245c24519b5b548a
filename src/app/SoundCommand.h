#pragma once

#include <iosfwd>
#include <string>

namespace app {

// `thermae sound --list`: one line per sound (name, length, loop or not, what it is for). Exit 0.
int SoundList(std::ostream& out);

// `thermae sound NAME --out F.wav`: writes the sound as a 16-bit mono WAV at 44.1 kHz, through a
// temporary file so a failed write leaves no partial file. Exit status 2 for an unknown name (one
// line on `err` naming it), 1 when the file cannot be written, 0 with one line on `out`.
int SoundWrite(const std::string& name, const std::string& path, std::ostream& out,
               std::ostream& err);

}  // namespace app
