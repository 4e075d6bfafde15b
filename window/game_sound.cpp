// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch: M or the speaker mark on the marble turns every sound
// off and on, and the choice is remembered between starts in a small
// settings file of the game's own.
#include "window/form.h"
#include "core/language.h"
#include "files/settings_file.h"

namespace glomb {

void Form::UseSettingsFile(const std::filesystem::path& file) {
  settingsFile_ = file;
  const SettingsOnDisk onDisk = ReadSettingsFile(file);
  settingsOnDisk_.reset();
  if (onDisk.kind == SettingsOnDisk::Kind::Ours) settingsOnDisk_ = onDisk.settings;
  // Anything but the game's own file leaves the sound on.
  d.SetSoundOn(onDisk.settings.soundOn);
}

void Form::PaintSoundMark() {
  const int frame = d.SoundOn() ? 0 : 1;
  d.PaintPicture(sp.pbSound, kSoundMark.x, kSoundMark.y, kSoundMark.w, kSoundMark.h, 0, frame * kSoundMark.h);
}

void Form::ToggleSound() {
  d.SetSoundOn(!d.SoundOn());
  PaintSoundMark();
  const Settings now{d.SoundOn()};
  if (settingsFile_.empty() || settingsOnDisk_ == now) return;
  std::string failure;
  if (WriteSettingsFile(settingsFile_, now, failure)) {
    settingsOnDisk_ = now;
    return;
  }
  // The switch works all the same, for this run; the player hears once why
  // it will not be remembered.
  if (settingsRefused_) return;
  settingsRefused_ = true;
  Notify(Fill(Tr("The sound stays as chosen until the game ends, but it is not remembered: %s."), {failure}));
}

}  // namespace glomb
