/*
 * Tests audio device listing and recording against a fake backend, and the ALSA stream against
 * scripted PCM calls, so no sound hardware is needed. The fixture installs the fake for the whole
 * process and the tests steer it: they rename or remove endpoints, silence it, unplug it or make
 * opening fail. Sound and errors arrive through callbacks while the test goes on, so results are
 * gathered in guarded or atomic fields and awaited with eventually() instead of fixed delays.
 */
#include <gtest/gtest.h>
#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "DeviceTestSupport.h"
#include "alsa/AlsaAudioBackend.h"
#include "alsa/fake/FakeAudioBackend.h"
#include "devices/audio/AudioCapture.h"
#include "devices/audio/AudioDeviceRegistry.h"
#include "tavisk/tavisk.h"

namespace devicetest {
namespace {

using tavisk::platform::AudioEndpoint;
using tavisk::platform::FakeAudioBackend;

// The backend is a process-wide setting, so TearDown takes the fake out again. The fixture keeps
// its own pointer to it to change its behaviour while a test runs.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = std::make_shared<FakeAudioBackend>();
    // The three endpoints cover a plain device, one with more channels than can be recorded, and
    // one that reports no format. The second is the default, so answering with the first would be
    // noticed.
    audio->setEndpoints({{"hw:mic", "USB Microphone", 1, 44100, 16},
                         {"hw:array", "Mic Array", 6, 48000, 24},
                         {"hw:odd", "No Format", 0, 0, 0}},
                        "hw:array");
    tavisk::platform::setAudioBackend(audio);
  }
  void TearDown() override { tavisk::platform::setAudioBackend(nullptr); }

  std::shared_ptr<FakeAudioBackend> audio;
};

TEST_F(AudioTest, ListsEndpointsWithClampedChannelsAndTheDefault) {
  ASSERT_EQ(tavisk_get_audio_device_count(), 3);
  tavisk_audio_device_info info;
  ASSERT_EQ(tavisk_audio_device_get_info(tavisk_get_audio_device(1), &info), 0);
  EXPECT_STREQ(info.name, "Mic Array");
  EXPECT_EQ(info.channels, 2);  // six microphones record as stereo
  EXPECT_EQ(info.sampleRate, 48000);
  ASSERT_EQ(tavisk_audio_device_get_info(tavisk_get_audio_device(2), &info), 0);
  EXPECT_EQ(info.channels, 2);  // format unknown: the defaults
  EXPECT_EQ(info.sampleRate, 48000);
  EXPECT_EQ(info.bitsPerSample, 16);
  EXPECT_EQ(tavisk_get_default_audio_device(), tavisk_get_audio_device(1));
  EXPECT_EQ(tavisk_get_audio_device(3), nullptr);
  EXPECT_EQ(tavisk_get_audio_device(-1), nullptr);
  EXPECT_EQ(tavisk_audio_device_get_info(tavisk_get_audio_device(0), nullptr), -1);
  // This address is no device. The calls must recognise that by looking the handle up, since
  // reading through it would crash.
  auto* bogus = reinterpret_cast<tavisk_audio_device*>(0x40);
  EXPECT_EQ(tavisk_audio_device_get_name(bogus), nullptr);
  EXPECT_EQ(tavisk_audio_device_get_info(bogus, &info), -1);
}

// A handle belongs to the endpoint id, here hw:mic, so it stays the same when the display name
// changes. A name handed out earlier must stay readable after the rename, because a caller may
// still hold the pointer. Once the device is gone the old handle gives null or -1. The test asks
// for the count again after each change before it uses the handles.
TEST_F(AudioTest, HandlesSurviveRenamesAndAnswerNothingOnceUnplugged) {
  ASSERT_EQ(tavisk_get_audio_device_count(), 3);
  tavisk_audio_device* mic = tavisk_get_audio_device(0);
  const char* before = tavisk_audio_device_get_name(mic);
  ASSERT_STREQ(before, "USB Microphone");
  audio->setEndpoints({{"hw:mic", "Desk Microphone", 1, 44100, 16}}, "");
  ASSERT_EQ(tavisk_get_audio_device_count(), 1);
  EXPECT_EQ(tavisk_get_audio_device(0), mic);
  EXPECT_STREQ(tavisk_audio_device_get_name(mic), "Desk Microphone");
  EXPECT_STREQ(before, "USB Microphone");  // the earlier text is still readable
  EXPECT_EQ(tavisk_get_default_audio_device(), nullptr);
  audio->setEndpoints({}, "");
  ASSERT_EQ(tavisk_get_audio_device_count(), 0);
  tavisk_audio_device_info info;
  EXPECT_EQ(tavisk_audio_device_get_info(mic, &info), -1);
  EXPECT_EQ(tavisk_audio_device_get_name(mic), nullptr);
}

TEST_F(AudioTest, ConfigureAcceptsOnlySixteenBitMonoOrStereo) {
  auto capture = tavisk::createAudioCapture();
  const tavisk::AudioCapture::DataCallback data = [](const uint8_t*, int32_t) {};
  struct Case {
    tavisk::AudioCaptureConfig config;
    bool withData;
    int expected;
  };
  // The fields are device id, sample rate, channels and bits per sample. Each refused case departs
  // from the accepted first one in a single point. The error callback is null throughout, so it is
  // optional, while the data callback is required.
  const Case cases[] = {
      {{"hw:mic", 44100, 2, 16}, true, 0},  {{"hw:mic", 44100, 2, 24}, true, -1},
      {{"hw:mic", 44100, 3, 16}, true, -1}, {{"hw:mic", 0, 2, 16}, true, -1},
      {{"", 44100, 2, 16}, true, -1},       {{"hw:mic", 44100, 2, 16}, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(capture->configure(c.config, c.withData ? data : tavisk::AudioCapture::DataCallback(),
                                 nullptr),
              c.expected)
        << c.config.deviceId << " " << c.config.sampleRate << " " << c.config.channels;
  }
}

// Shared between the callbacks and the waiting test. The mutex guards the samples, which can move
// in memory as they grow, and the error fields are atomic so they can be polled without it.
struct Recorded {
  std::mutex mutex;
  std::vector<int16_t> samples;
  std::atomic<int> errors{0};
  std::atomic<int> lastError{0};
  size_t size() {
    std::lock_guard lock(mutex);
    return samples.size();
  }
};

// The callbacks keep a reference to recorded, so it must outlive the capture. The tests declare it
// first, which makes it the last of the two to be destroyed.
std::unique_ptr<tavisk::AudioCapture> recorder(Recorded& recorded, int rate, int channels) {
  auto capture = tavisk::createAudioCapture();
  EXPECT_EQ(capture->configure(
                {"hw:mic", rate, channels, 16},
                [&recorded](const uint8_t* bytes, int32_t count) {
                  std::lock_guard lock(recorded.mutex);
                  const auto* samples = reinterpret_cast<const int16_t*>(bytes);
                  // The callback's count is in bytes, and a 16-bit sample takes two of them.
                  recorded.samples.insert(recorded.samples.end(), samples, samples + count / 2);
                },
                [&recorded](int32_t code) {
                  // The code is stored before the counter goes up, so a test that has seen errors
                  // reach 1 also sees the right lastError.
                  recorded.lastError = code;
                  ++recorded.errors;
                }),
            0);
  return capture;
}

TEST_F(AudioTest, DeliversSixteenBitPcmAtTheConfiguredRate) {
  Recorded recorded;
  auto capture = recorder(recorded, 16000, 2);
  ASSERT_EQ(capture->start(), 0);
  // A second start reports success but must not open a second stream, which the count of open
  // streams confirms.
  EXPECT_EQ(capture->start(), 0);  // already running
  EXPECT_EQ(audio->streamsOpen(), 1);
  EXPECT_TRUE(capture->isRunning());
  const auto begin = std::chrono::steady_clock::now();
  // A tenth of a second of sound; how soon it comes depends on the machine's load.
  ASSERT_TRUE(eventually([&] { return recorded.size() >= 2 * 1600; }));
  capture->stop();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_FALSE(capture->isRunning());
  EXPECT_EQ(audio->streamsOpen(), 0);
  // The source paces itself by the clock: never more than the configured rate allows.
  const double frames = static_cast<double>(recorded.size()) / 2;
  // Two samples make a stereo frame, so frames is half the sample count. The 160 extra frames
  // allow for 10 ms of sound at 16,000 frames a second. There is no lower limit in time, since a
  // loaded machine may deliver late.
  EXPECT_LE(frames, 16000 * seconds + 160);
  std::lock_guard lock(recorded.mutex);
  ASSERT_GE(recorded.samples.size(), 40u);
  // Samples are interleaved left and right, so 10 and 11 are the two channels of frame 5.
  EXPECT_EQ(recorded.samples[10], recorded.samples[11]);  // the same tone on both channels
  int16_t peak = 0;
  for (int16_t s : recorded.samples) peak = std::max<int16_t>(peak, s);
  EXPECT_GT(peak, 7000);
  EXPECT_EQ(recorded.errors, 0);
}

// Waits for 160 samples, 20 ms of mono sound at 8000 Hz. Silence has to be delivered as zero
// samples, not left out, or the recording would become shorter than the time it covers.
TEST_F(AudioTest, SilentPacketsArriveAsZeros) {
  audio->setSilent(true);
  Recorded recorded;
  auto capture = recorder(recorded, 8000, 1);
  ASSERT_EQ(capture->start(), 0);
  ASSERT_TRUE(eventually([&] { return recorded.size() >= 160; }));
  capture->stop();
  std::lock_guard lock(recorded.mutex);
  for (int16_t s : recorded.samples) ASSERT_EQ(s, 0);
}

// An unplugged device ends the run by itself: the error callback comes once with -211 and
// isRunning turns false. A later stop must then return at once, as nothing is left to wait for.
// The 200 ms pause gives a wrong second callback time to show up.
TEST_F(AudioTest, UnplugCallsTheErrorCallbackOnceAndEndsTheRun) {
  Recorded recorded;
  auto capture = recorder(recorded, 8000, 1);
  ASSERT_EQ(capture->start(), 0);
  ASSERT_TRUE(eventually([&] { return recorded.size() > 0; }));
  audio->unplug();
  ASSERT_TRUE(eventually([&] { return recorded.errors.load() == 1; }));
  EXPECT_EQ(recorded.lastError, -211);
  EXPECT_TRUE(eventually([&] { return !capture->isRunning(); }));
  const auto stopAt = std::chrono::steady_clock::now();
  capture->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(recorded.errors, 1);
}

// A failed open is reported by start's return value alone, so the caller does not hear of it
// twice. The configuration survives the failure, and start works again once the device opens.
// Starting without any configuration gives the same -211.
TEST_F(AudioTest, DeviceThatCannotOpenFailsTheStartWithoutCallbacks) {
  audio->failOpens(true);
  Recorded recorded;
  auto capture = recorder(recorded, 8000, 1);
  EXPECT_EQ(capture->start(), -211);
  EXPECT_FALSE(capture->isRunning());
  EXPECT_EQ(recorded.errors, 0);
  audio->failOpens(false);
  EXPECT_EQ(capture->start(), 0);  // may be started again
  EXPECT_TRUE(eventually([&] { return recorded.size() > 0; }));
  auto unconfigured = tavisk::createAudioCapture();
  EXPECT_EQ(unconfigured->start(), -211);
}

// An exception that left the capture thread would end the whole process. It has to be caught there
// and turned into the error callback and the end of the run.
TEST_F(AudioTest, ThrowingDataCallbackEndsTheRunWithAnError) {
  auto capture = tavisk::createAudioCapture();
  std::atomic<int> errors{0};
  ASSERT_EQ(capture->configure(
                {"hw:mic", 8000, 1, 16},
                [](const uint8_t*, int32_t) { throw std::runtime_error("encoder gone"); },
                [&errors](int32_t) { ++errors; }),
            0);
  ASSERT_EQ(capture->start(), 0);
  EXPECT_TRUE(eventually([&] { return errors.load() == 1; }));
  EXPECT_TRUE(eventually([&] { return !capture->isRunning(); }));
}

// A scripted PCM: what the next avail and read answer, and the state they leave.
struct ScriptedPcm {
  // The script is static because the functions below have no object to read it from. It is
  // therefore shared between streams and has to be set anew for each case.
  static inline snd_pcm_sframes_t availAnswer = 0;
  static inline snd_pcm_sframes_t readAnswer = 0;
  static inline snd_pcm_state_t currentState = SND_PCM_STATE_RUNNING;
  static inline int prepares = 0;
  static inline int starts = 0;
  static snd_pcm_sframes_t avail(snd_pcm_t*) { return availAnswer; }
  static snd_pcm_sframes_t read(snd_pcm_t*, void*, snd_pcm_uframes_t) { return readAnswer; }
  static snd_pcm_state_t state(snd_pcm_t*) { return currentState; }
  // Recovery from an overrun is to prepare the device and then start it. The two functions move
  // the state from PREPARED to RUNNING as a real device would, and count their calls.
  static int prepare(snd_pcm_t*) {
    ++prepares;
    currentState = SND_PCM_STATE_PREPARED;
    return 0;
  }
  static int start(snd_pcm_t*) {
    ++starts;
    currentState = SND_PCM_STATE_RUNNING;
    return 0;
  }
  static int close(snd_pcm_t*) { return 0; }
  // Resets the counters and the state but not the two answers, which keep their last values until
  // the test sets them. The PCM handle is null because the scripted functions ignore it.
  static std::unique_ptr<tavisk::platform::AudioStream> open() {
    prepares = 0;
    starts = 0;
    currentState = SND_PCM_STATE_RUNNING;
    tavisk::platform::PcmCalls calls{avail, read, state, prepare, start, close};
    return tavisk::platform::makeAlsaStream(nullptr, 1, eventfd(0, EFD_CLOEXEC), calls);
  }
};

// An overrun (reported by avail or by the read) loses a period and the capture goes on; a
// device that is gone ends it.
TEST(AlsaCaptureStream, OverrunsAreRecoveredAndCountedUnplugEndsTheStream) {
  // packet is what readPacket should return: 0 when an overrun left nothing to deliver, -1 when
  // the stream is over. overruns is the count expected afterwards.
  struct Case {
    const char* name;
    snd_pcm_sframes_t avail;
    snd_pcm_sframes_t read;
    snd_pcm_state_t stateAfter;
    int packet;
    int overruns;
  };
  const Case cases[] = {
      {"overrun seen by avail", -EPIPE, 0, SND_PCM_STATE_XRUN, 0, 1},
      {"overrun seen by the read", 64, -EPIPE, SND_PCM_STATE_XRUN, 0, 1},
      {"unplugged", -ENODEV, 0, SND_PCM_STATE_DISCONNECTED, -1, 0},
      {"unplugged during the read", 64, -ENODEV, SND_PCM_STATE_DISCONNECTED, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stream = ScriptedPcm::open();
    // The script is set after open(), because open() puts the state back to RUNNING and would undo
    // stateAfter.
    ScriptedPcm::availAnswer = c.avail;
    ScriptedPcm::readAnswer = c.read;
    ScriptedPcm::currentState = c.stateAfter;
    std::vector<int16_t> samples;
    bool silent = false;
    EXPECT_EQ(stream->readPacket(samples, silent), c.packet);
    EXPECT_EQ(stream->overruns(), c.overruns);
    // One restart for each overrun and none for a lost device, where restarting would be
    // pointless.
    EXPECT_EQ(ScriptedPcm::starts, c.overruns);
    EXPECT_EQ(stream->deviceActive(), c.stateAfter != SND_PCM_STATE_DISCONNECTED);
    // After a recovery the next period reads as usual.
    if (c.overruns > 0) {
      // The scripted start has left the state at RUNNING, so only the answers need changing. The
      // stream is mono, so 32 frames give 32 samples.
      ScriptedPcm::availAnswer = 32;
      ScriptedPcm::readAnswer = 32;
      EXPECT_EQ(stream->readPacket(samples, silent), 32);
      EXPECT_EQ(samples.size(), 32u);
    }
  }
}

}  // namespace
}  // namespace devicetest
