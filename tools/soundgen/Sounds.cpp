#include "Sounds.h"

namespace soundgen {
namespace {

// A button press: a short bright blip with a tick on top.
Buffer UiClick() {
  Buffer b(0.09f);
  b.Sweep(0, 0.09f, 1900, 1150, 0.7f, {0.001f, 0.018f});
  b.Noise(0, 0.02f, 6000, 3000, 1500, 0.25f, {0.0005f, 0.004f}, 11);
  b.Normalize(0.5f);
  return b;
}

// Gold changing hands: two rising bell notes.
Buffer CoinChange() {
  Buffer b(0.5f);
  b.Fm(0.00f, 0.30f, Note(83), 2.0f, 1.4f, 0.2f, 0.5f, {0.002f, 0.09f});
  b.Fm(0.07f, 0.43f, Note(88), 2.0f, 1.4f, 0.2f, 0.6f, {0.002f, 0.13f});
  b.Additive(0.07f, 0.43f, Note(100), 1, 1, 0.08f, {0.002f, 0.06f}, false);
  b.Normalize(0.7f);
  return b;
}

// Reward coins flying: a quick sparkling major arpeggio.
Buffer Coin() {
  Buffer b(0.55f);
  const int notes[] = {88, 92, 95, 100};
  for (int i = 0; i < 4; ++i)
    b.Fm(0.05f * i, 0.55f - 0.05f * i, Note(notes[i]), 3.0f, 1.0f, 0.1f, i == 3 ? 0.45f : 0.35f,
         {0.001f, i == 3 ? 0.12f : 0.06f});
  b.Normalize(0.65f);
  return b;
}

// An arrow leaving the tower: the string's twang and the air it cuts.
Buffer Shot() {
  Buffer b(0.28f);
  b.Additive(0, 0.16f, 210, 5, 1.2f, 0.45f, {0.001f, 0.04f}, true);
  b.Noise(0.005f, 0.27f, 4500, 700, 400, 0.4f, {0.01f, 0.06f}, 23);
  b.Normalize(0.75f);
  return b;
}

// A tower being hit: a low thud with a wooden knock.
Buffer BuildingHit() {
  Buffer b(0.34f);
  b.Sweep(0, 0.34f, 160, 52, 0.9f, {0.002f, 0.08f});
  b.Noise(0, 0.12f, 1800, 500, 60, 0.4f, {0.001f, 0.025f}, 37);
  b.Additive(0, 0.08f, 620, 3, 1.0f, 0.25f, {0.0005f, 0.015f}, true);
  b.Normalize(0.85f);
  return b;
}

// A tower changing hands: a banner snapping up, then a short brassy call
// of a rising fourth over a thump, shorter than the win fanfare.
Buffer Capture() {
  Buffer b(0.6f);
  b.Sweep(0, 0.16f, 110, 60, 0.6f, {0.002f, 0.05f});
  b.Noise(0, 0.09f, 7000, 2500, 900, 0.3f, {0.001f, 0.02f}, 61);
  b.Fm(0.04f, 0.2f, Note(74), 1.0f, 2.0f, 0.5f, 0.38f, {0.004f, 0.07f});
  b.Fm(0.13f, 0.47f, Note(79), 1.0f, 2.0f, 0.5f, 0.48f, {0.004f, 0.16f, 0.05f});
  b.Additive(0.13f, 0.4f, Note(86), 2, 1.5f, 0.12f, {0.005f, 0.12f}, false);
  b.Normalize(0.8f);
  return b;
}
// A soldier falling: a short falling grunt and a puff of dust.
Buffer SoldierDie() {
  Buffer b(0.4f);
  b.Additive(0, 0.32f, 240, 6, 1.0f, 0.3f, {0.01f, 0.09f}, true);
  b.Sweep(0, 0.32f, 260, 120, 0.35f, {0.01f, 0.1f});
  b.Noise(0.02f, 0.38f, 2200, 400, 80, 0.3f, {0.005f, 0.06f}, 41);
  b.Normalize(0.75f);
  return b;
}

// A tank blowing up: a deep boom under a rumbling, darkening burst.
Buffer TankDie() {
  Buffer b(0.9f);
  b.Sweep(0, 0.9f, 95, 32, 0.8f, {0.003f, 0.28f});
  b.Noise(0, 0.9f, 2400, 160, 30, 0.7f, {0.002f, 0.22f}, 53);
  b.Noise(0.03f, 0.5f, 5000, 1500, 900, 0.15f, {0.001f, 0.05f}, 59);
  b.Normalize(0.9f);
  return b;
}

// A won battle: a bright rising fanfare ending on the octave.
Buffer GameWin() {
  Buffer b(0.95f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    float start = 0.11f * i;
    bool last = i == 3;
    b.Fm(start, 0.95f - start, Note(notes[i]), 1.0f, 2.2f, 0.6f, last ? 0.5f : 0.38f,
         {0.008f, last ? 0.22f : 0.12f, last ? 0.15f : 0.01f});
  }
  b.Additive(0.33f, 0.62f, Note(67), 3, 1.5f, 0.18f, {0.02f, 0.25f, 0.2f}, false);
  b.Normalize(0.8f);
  return b;
}

// A lost battle: a soft sighing descent.
Buffer GameLose() {
  Buffer b(0.95f);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    float start = 0.17f * i;
    bool last = i == 3;
    // Odd harmonics falling off fast: a soft, hollow tone.
    for (int k : {1, 3, 5})
      b.Additive(start, 0.95f - start, Note(notes[i]) * k, 1, 1, 0.4f / (k * k),
                 {0.02f, last ? 0.18f : 0.11f, last ? 0.2f : 0.01f}, false);
  }
  b.Normalize(0.7f);
  return b;
}

// The background loop: C, A minor, F, G at 120 beats a minute, four bars of
// eight seconds, a soft pad under a plucked arpeggio, bass and light drums.
Buffer Music() {
  const float beat = 0.5f;
  const float bar = 4 * beat;
  Buffer b(4 * bar, true);
  // Chord tones as MIDI notes: root for the bass, then the triad.
  const int chords[4][4] = {{36, 60, 64, 67}, {33, 57, 60, 64}, {29, 57, 60, 65}, {31, 59, 62, 67}};
  const int arpeggio[8] = {1, 2, 3, 2, 1, 2, 3, 2};
  for (int c = 0; c < 4; ++c) {
    float t0 = c * bar;
    // Pad: the triad an octave down, slow in and out.
    for (int v = 1; v <= 3; ++v)
      b.Additive(t0, bar + 0.3f, Note(chords[c][v] - 12), 3, 1.6f, 0.07f, {0.35f, 1.2f, 0.4f}, false);
    // Bass on beats one and three.
    for (int k : {0, 2}) b.Additive(t0 + k * beat, 0.9f, Note(chords[c][0]), 5, 1.1f, 0.3f, {0.004f, 0.25f}, true);
    // Arpeggio in eighths, an octave up.
    for (int i = 0; i < 8; ++i) {
      int note = chords[c][arpeggio[i]] + 12;
      b.Additive(t0 + i * beat / 2, 0.4f, Note(note), 4, 1.4f, i % 2 ? 0.1f : 0.13f, {0.002f, 0.12f}, true);
    }
    // Kick on one and three, a closed hat on every off-beat.
    for (int k : {0, 2}) b.Sweep(t0 + k * beat, 0.2f, 120, 45, 0.35f, {0.002f, 0.06f});
    for (int k = 0; k < 4; ++k)
      b.Noise(t0 + k * beat + beat / 2, 0.06f, 9000, 7000, 5000, 0.05f, {0.001f, 0.012f},
              static_cast<std::uint32_t>(101 + 4 * c + k));
  }
  b.Normalize(0.6f);
  return b;
}

}  // namespace

std::vector<Sound> AllSounds() {
  std::vector<Sound> all;
  all.push_back({"UI_Click", UiClick()});
  all.push_back({"Coin_Change", CoinChange()});
  all.push_back({"coin", Coin()});
  all.push_back({"Shot", Shot()});
  all.push_back({"Buidling_Up", BuildingHit()});
  all.push_back({"Capture", Capture()});
  all.push_back({"Soldier_Die", SoldierDie()});
  all.push_back({"Tank_Die", TankDie()});
  all.push_back({"GameWin", GameWin()});
  all.push_back({"GameLose", GameLose()});
  all.push_back({"BGM", Music()});
  return all;
}

}  // namespace soundgen
