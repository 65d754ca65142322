/*
 * Plays effects and music through the real audio manager on a headless host and checks what a
 * recording backend saw. Effect requests go by name to a one-shot play on the effects source,
 * while music calls act on the scene's background source. The fixture clears the backend's history
 * after the host is up, so each test reads its own plays. Tests that need a removable clip point
 * the resource root at a temporary folder, and the fixture restores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Common.h"
#include "data/UserDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "services/AudioManager.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

const char* const kEffects[] = {"UI_Click",    "Coin_Change", "coin",    "Shot",    "Buidling_Up",
                                "Soldier_Die", "Tank_Die",    "GameWin", "GameLose"};

class AudioManagerTest : public ::testing::Test {
 protected:
  // The host takes its data folder from tmp_, so tmp_ has to be declared before host_. With 0.05 s
  // per frame, 20 frames make one second of play.
  AudioManagerTest() : host_({.frameSeconds = 0.05f, .dataDir = tmp_.Str()}) {
    backend_ = RecordingAudioBackend::Active();
    backend_->Clear();
    audio = AudioManager::Instance();
  }
  ~AudioManagerTest() override {
    // The root is static state shared by all tests in the process. It is put back here, before the
    // members and with them the temporary folder are destroyed; an empty optional means it was
    // never moved.
    if (movedRoot_) Resources::SetRoot(*movedRoot_);
  }
  std::vector<RecordingAudioBackend::Played> OneShots() const {
    std::vector<RecordingAudioBackend::Played> out;
    // The history also holds ordinary plays such as the music loop, which must not count as
    // effects.
    for (const auto& p : backend_->History())
      if (p.oneShot) out.push_back(p);
    return out;
  }
  // A resource folder of our own holding one short clip, "Audio/Beep".
  std::filesystem::path UseOwnResources() {
    // The old root is read before it is replaced. A second call in the same test would store the
    // temporary folder instead, so call this once per test.
    movedRoot_ = Resources::Root();
    auto dir = ownRes_.Path() / "Audio";
    std::filesystem::create_directories(dir);
    AudioClip beep;
    beep.samples.assign(2205, 1000);
    auto bytes = beep.EncodeWav();
    // The unnamed stream is closed at the end of this statement, so the clip is complete on disk
    // before the root moves to it.
    std::ofstream(dir / "Beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Resources::SetRoot(ownRes_.Path());
    return dir / "Beep.wav";
  }

  test::TempDir tmp_, ownRes_;
  HeadlessHost host_;
  RecordingAudioBackend* backend_;
  AudioManager* audio;
  std::optional<std::filesystem::path> movedRoot_;
};

TEST_F(AudioManagerTest, EachRequestPlaysTheNamedEffectOnceOnTopOfTheEffectsSource) {
  ASSERT_NE(Common::AudioClipSource(), nullptr);
  for (const char* name : kEffects) {
    // Cleared for each name, so the count of one below belongs to this effect alone.
    backend_->Clear();
    audio->PlayAudio(name);
    auto shots = OneShots();
    ASSERT_EQ(shots.size(), 1u) << name;
    // The manager puts "Audio/" before the requested name: "Shot" is recorded as "Audio/Shot".
    EXPECT_EQ(shots[0].clip, std::string("Audio/") + name);
    EXPECT_EQ(shots[0].source, Common::AudioClipSource());
  }
  backend_->Clear();
  audio->PlayAudio("Shot");
  audio->PlayAudio("Shot");
  EXPECT_EQ(OneShots().size(), 2u) << "overlapping, not restarted";
  EXPECT_EQ(backend_->StopCount(), 0);
}

TEST_F(AudioManagerTest, SoundOffPlaysAndLoadsNothingAndEachClipLoadsOnce) {
  auto beep = UseOwnResources();
  UserDataManager::Instance()->UpdateSound(0);
  audio->PlayAudio("Beep");
  EXPECT_TRUE(OneShots().empty());
  EXPECT_TRUE(audio->clipDic.empty()) << "nothing loaded while the sound is off";

  UserDataManager::Instance()->UpdateSound(1);
  audio->PlayAudio("Beep");
  ASSERT_EQ(OneShots().size(), 1u);
  // With the file gone, only a clip kept from the play before can produce the second one-shot.
  std::filesystem::remove(beep);
  audio->PlayAudio("Beep");
  EXPECT_EQ(OneShots().size(), 2u) << "the second play comes from the cache, not the folder";
  EXPECT_EQ(audio->clipDic.size(), 1u);
}

TEST_F(AudioManagerTest, AnUnknownNamePlaysNothingAndIsLookedForOnce) {
  LogCapture log;
  audio->PlayAudio("NoSuchClip");
  audio->PlayAudio("NoSuchClip");
  // This name would step out of the Audio folder. It must play nothing, and its log text is not
  // checked here.
  audio->PlayAudio("../Main");
  EXPECT_TRUE(OneShots().empty());
  // Two requests give one log line, so a miss is remembered just as a found clip is.
  EXPECT_EQ(log.CountExact("the audio clip is missing: Audio/NoSuchClip"), 1);
}

TEST_F(AudioManagerTest, TheSecondSourceTakesOverWhileTheFirstIsPlaying) {
  GameObject* a = GameObject::Create("First");
  GameObject* b = GameObject::Create("Second");
  // Both sources are replaced by new, idle ones, so the first request below finds the first source
  // free.
  audio->clipSource = a->AddComponent<AudioSource>();
  audio->soundSource = b->AddComponent<AudioSource>();
  audio->PlayAudio("coin");
  audio->clipSource->clip = AudioClip::Load("Audio/BGM");
  // Looping keeps the first source busy, which sends the next effect to the second source. The
  // music play itself is not a one-shot, so two entries remain.
  audio->clipSource->loop = true;
  audio->clipSource->Play();
  audio->PlayAudio("coin");
  auto shots = OneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].source, audio->clipSource.Get());
  EXPECT_EQ(shots[1].source, audio->soundSource.Get());
}

TEST_F(AudioManagerTest, MusicPausesResumesAndStopResetsItToTheStart) {
  AudioSource* music = Common::BGAudioSource();
  ASSERT_TRUE(music && music->clip) << "the scene sets the music clip";
  EXPECT_TRUE(audio->IsAudioPlaying()) << "the scene starts it";
  // A volume other than 1 is set so that the check for 1.0 at the end shows it was reset.
  music->SetVolume(0.6f);

  audio->Play(1.25f);
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->pitch(), 1.25f);
  host_.RunFrames(40);  // 2 s at pitch 1.25
  // 40 frames of 0.05 s at pitch 1.25 give 2.5 s. The tolerance stays just under one frame's step
  // of 0.0625 s.
  EXPECT_NEAR(audio->PlayingTime(), 2.5f, 0.06f);

  audio->Pause();
  EXPECT_FALSE(audio->IsAudioPlaying());
  float at = audio->PlayingTime();
  host_.RunFrames(20);
  EXPECT_FLOAT_EQ(audio->PlayingTime(), at);
  audio->Play(1.0f);
  EXPECT_TRUE(audio->IsAudioPlaying());
  EXPECT_NEAR(audio->PlayingTime(), at, 1e-3f) << "a paused music carries on";

  audio->SetPlayingTime(6.0f);
  EXPECT_NEAR(audio->PlayingTime(), 6.0f, 1e-3f);

  audio->Stop();
  EXPECT_FALSE(audio->IsAudioPlaying());
  // One second passes while stopped, after a jump to 6 s, so a start at 0 shows that neither was
  // kept.
  host_.RunFrames(20);
  audio->Play(1.0f);
  EXPECT_NEAR(audio->PlayingTime(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(music->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
  ASSERT_FALSE(backend_->History().empty());
  const auto& last = backend_->History().back();
  EXPECT_EQ(last.clip, "Audio/BGM");
  EXPECT_TRUE(last.loop);
  EXPECT_FLOAT_EQ(last.volume, 1.0f);
}

// The committed clips are what the game expects to load: small mono 16-bit
// effects under a second and a music loop of some seconds.
TEST(AudioAssets, ClipsAreMono22050SixteenBitAndShort) {
  for (std::string name : {"UI_Click", "Coin_Change", "coin", "Shot", "Buidling_Up", "Soldier_Die", "Tank_Die",
                           "GameWin", "GameLose", "BGM"}) {
    auto file = Resources::Locate("Audio/" + name, {".wav"});
    ASSERT_TRUE(file) << name;
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain WAV header takes 44 bytes; the check also guards the two reads by index below.
    ASSERT_GE(bytes.size(), 44u);
    // The field is stored low byte first: 16 and 0 give 16 | (0 << 8) = 16.
    EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16) << name << ": bits per sample";
    auto clip = AudioClip::FromWav(name, bytes);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_EQ(clip->sampleRate, 22050) << name;
    if (name == "BGM") {
      EXPECT_GE(clip->length(), 8.0f);
      EXPECT_LE(clip->length(), 16.0f);
    } else {
      EXPECT_LT(clip->length(), 1.0f) << name;
    }
  }
}

}  // namespace
}  // namespace sl
