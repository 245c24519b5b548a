/*
 * Lists the sound catalogue, or renders one sound by name and saves it as a WAV file. The sound is
 * rendered and encoded in memory first; its bytes then go to a ".part" file beside the target,
 * which is renamed into place once complete.
 */
#include "app/SoundCommand.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>

#include "sound/SoundBook.h"
#include "sound/Wav.h"

namespace app {

int SoundList(std::ostream& out) {
  for (const sound::SoundInfo& info : sound::Catalogue()) {
    out << std::left << std::setw(16) << info.name << std::right << std::fixed
        << std::setprecision(2) << std::setw(5) << info.seconds << " s  "
        << (info.loop ? "loop  " : "      ") << info.about << "\n";
  }
  return 0;
}

int SoundWrite(const std::string& name, const std::string& path, std::ostream& out,
               std::ostream& err) {
  std::optional<sound::SoundId> id = sound::FindSound(name);
  if (!id) {
    err << "thermae sound: no sound called '" << name << "' (see thermae sound --list)\n";
    return 2;
  }
  const sound::Samples samples = sound::Render(*id);
  const std::string bytes = sound::EncodeWav(samples);
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushes before judging the write, because an error such as a full disk may only show when
    // the buffered bytes go out.
    if (!file || !file.flush()) {
      std::remove(temporary.c_str());
      err << "thermae sound: cannot write '" << path << "'\n";
      return 1;
    }
  }
  // The block above has closed the stream by now, so the complete file is what gets the final
  // name.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    err << "thermae sound: cannot write '" << path << "'\n";
    return 1;
  }
  // The length is the sample count over the rate: 22050 samples at 44100 a second print as 0.50 s.
  out << "thermae sound: wrote " << name << " (" << std::fixed << std::setprecision(2)
      << static_cast<double>(samples.size()) / sound::kSampleRate << " s) to " << path << "\n";
  return 0;
}

}  // namespace app
