// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch and the settings file that remembers it.
#include "window/sound_switch.h"

#include "core/language.h"
#include "files/settings_file.h"

namespace glomb {

void SoundSwitch::UseFile(const std::filesystem::path& file) {
  file_ = file;
  const SettingsOnDisk onDisk = ReadSettingsFile(file);
  onDisk_.reset();
  if (onDisk.kind == SettingsOnDisk::Kind::Ours) onDisk_ = onDisk.settings;
  // Anything but the game's own file leaves the sound on.
  d_.SetSoundOn(onDisk.settings.soundOn);
}

void SoundSwitch::PaintMark() {
  const int frame = d_.SoundOn() ? 0 : 1;
  d_.PaintPicture(sp_.pbSound, kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h, 0, frame * kSoundMark.h);
}

void SoundSwitch::Toggle() {
  d_.SetSoundOn(!d_.SoundOn());
  PaintMark();
  const Settings now{d_.SoundOn()};
  if (file_.empty() || onDisk_ == now) return;
  std::string failure;
  if (WriteSettingsFile(file_, now, failure)) {
    onDisk_ = now;
    return;
  }
  // The switch works all the same, for this run; the player hears once why
  // it will not be remembered.
  if (refused_) return;
  refused_ = true;
  notices_.Notify(Fill(Tr("The sound stays as chosen until the game ends, but it is not remembered: %s."), {failure}));
}

}  // namespace glomb
