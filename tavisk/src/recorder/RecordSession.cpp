/*
 * Runs the life cycle of one recording: init builds the encoders, the optional capture and the
 * muxer, start opens the file and spawns the workers, and stop drains them, flushes the encoders
 * and finishes the file. The state number is 0 idle, 1 recording, 2 paused, 3 stopping; it changes
 * under stateMutex, while the data paths read it without that lock. Packets reach the muxer
 * through the callbacks that init sets on the encoders, so the stream indexes must be known before
 * start. After a completed stop, start is refused.
 */
#include "recorder/RecordSession.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "core/Log.h"
#include "devices/audio/AudioDeviceRegistry.h"

namespace tavisk {
namespace {

using namespace recorder_status;

// The steady clock does not jump when the wall clock is set, so differences between two readings
// stay usable as durations.
int64_t steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool validAudio(const tavisk_recorder_audio_config& audio) {
  // Codec 3 would be declared as PCM by the muxer while the encoder writes AAC.
  return audio.sample_rate > 0 && (audio.channels == 1 || audio.channels == 2) &&
         audio.bitrate > 0 && audio.bits_per_sample == 16 && audio.codec != 3;
}

}  // namespace

// The order matters: stop joins the workers and delivers its event, which needs the dispatcher,
// and only then may release free the encoders the workers used.
RecordSession::~RecordSession() {
  stop();
  shutdownEventDispatcher();
  release();
}

// Recording time without finished pauses: 2 s after the start with 500 ms paused gives 2000000 -
// 500000 = 1500000. A pause still running is not taken off, as resume adds it to the total.
int64_t RecordSession::elapsedUs() const {
  const int64_t us = (steadyNowNs() - startNs.load()) / 1000 - pausedTotalMs.load() * 1000;
  return std::max<int64_t>(us, 0);
}

// While paused the end is frozen at the start of the pause: started at 0 s, paused at 5 s, with
// 1000 ms of earlier pauses, it stays at 4000 ms. State 0 reports 0, also after a stop. The values
// are loaded one by one, so the floor keeps a mixed reading from going negative.
int64_t RecordSession::durationAt(int64_t nowNs) const {
  const int32_t current = currentState.load();
  if (current == 0) return 0;
  const int64_t end = current == 2 ? pauseStartNs.load() : nowNs;
  return std::max<int64_t>((end - startNs.load()) / 1000000 - pausedTotalMs.load(), 0);
}

int64_t RecordSession::getDuration() const { return durationAt(steadyNowNs()); }

int32_t RecordSession::init(const tavisk_recorder_config& requested) {
  std::lock_guard lock(stateMutex);
  // A muxer left by an earlier init also blocks a new one until release drops it.
  if (currentState.load() != 0 || muxer) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] already recording");
    return kNotIdle;
  }
  // Checked before anything is created or stored, so a refused config leaves nothing to undo.
  if (requested.audio_enabled != 0 && !validAudio(requested.audio)) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag,
             "[init] invalid audio config rate=%d channels=%d bitrate=%d bits=%d",
             requested.audio.sample_rate, requested.audio.channels, requested.audio.bitrate,
             requested.audio.bits_per_sample);
    lastError = kInvalidAudio;
    return kInvalidAudio;
  }
  config = requested;
  audioFailed = false;
  outputPath = requested.output_path != nullptr ? requested.output_path : "";
  // The struct copy still points at the caller's string, so the pointer is moved to the session's
  // own copy.
  config.output_path = outputPath.c_str();
  config.fallback_resolutions = nullptr;  // the caller's array is read here only
  writeLog(TAVISK_LOG_INFO, kRecordTag, "[init] %dx%d fps=%d file=%s", config.video.width,
           config.video.height, config.video.frame_rate, outputPath.c_str());

  videoEncoder = createVideoEncoder();
  if (!videoEncoder) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] createVideoEncoder failed");
    lastError = kVideoEncoder;
    return kVideoEncoder;
  }
  if (requested.fallback_resolutions != nullptr && requested.fallback_resolution_count > 0) {
    std::vector<ResolutionPair> sizes;
    // The count is in pairs, stored flat: {1280, 720, 640, 480} with count 2 gives 1280x720 and
    // 640x480.
    for (int32_t i = 0; i < requested.fallback_resolution_count; ++i) {
      const ResolutionPair size{requested.fallback_resolutions[2 * i],
                                requested.fallback_resolutions[2 * i + 1]};
      // Sizes no smaller than the request on both sides are no fallback. For 1280x720, a 1920x1080
      // entry is skipped, 960x540 is kept, and so is 640x1080, which is larger on one side only.
      if (size.width >= config.video.width && size.height >= config.video.height) continue;
      sizes.push_back(size);
    }
    videoEncoder->setFallbackResolutions(std::move(sizes));
  }
  const int32_t opened = videoEncoder->initialize(config.video);
  if (opened != 0) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] videoEncoder.initialize failed ret=%d", opened);
    videoEncoder.reset();
    lastError = kVideoEncoder;
    return kVideoEncoder;
  }
  videoEncoder->setPacketCallback([this](const EncodedPacket& packet) { writePacket(packet); });

  // Trouble with sound does not fail init. It is remembered in audioFailed, and start then refuses
  // with kSound.
  if (config.audio_enabled != 0) {
    AudioDeviceInfo device;
    const bool hasDevice = config.audio_device != nullptr;
    if (hasDevice) {
      if (!AudioDeviceRegistry::instance().findDeviceInfo(config.audio_device, &device)) {
        audioFailed = true;
      } else {
        if (device.sampleRate > 0) config.audio.sample_rate = device.sampleRate;
        // The device's own format replaces the requested one, held to the one or two channels that
        // validAudio accepts.
        if (device.channels > 0) config.audio.channels = std::clamp(device.channels, 1, 2);
        config.audio.bits_per_sample = 16;
      }
    }
    audioEncoder = createAudioEncoder();
    if (!audioEncoder || audioEncoder->initialize(config.audio) != 0) {
      audioEncoder.reset();
      audioFailed = true;
    } else {
      audioEncoder->setPacketCallback([this](const EncodedPacket& packet) { writePacket(packet); });
    }
    // Without a named device no capture is made, and sound comes in through pushAudio, which
    // refuses while a capture exists.
    if (!audioFailed && hasDevice) {
      capture = createAudioCapture();
      if (!capture) {
        audioFailed = true;
      } else {
        const AudioCaptureConfig captureConfig{device.id, config.audio.sample_rate,
                                               config.audio.channels, config.audio.bits_per_sample};
        const int32_t configured = capture->configure(
            captureConfig,
            [this](const uint8_t* bytes, int32_t length) { onCapturedAudio(bytes, length); },
            [this](int32_t code) { onCaptureError(code); });
        if (configured != 0) {
          capture.reset();
          audioFailed = true;
        }
      }
    }
    // Half a second of PCM: 16 bits, 2 channels and 48000 Hz give 2 * 2 * 48000 / 2 = 96000 bytes.
    // onCapturedAudio drops whatever would exceed it.
    audioByteLimit = static_cast<int64_t>(std::max(config.audio.bits_per_sample / 8, 1)) *
                     std::max(config.audio.channels, 1) * std::max(config.audio.sample_rate, 1) / 2;
  }

  muxer = createMuxer();
  if (!muxer) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] createMuxer failed");
  } else if (const int32_t result = muxer->initialize(outputPath, config.container); result != 0) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] muxer.initialize failed ret=%d", result);
    muxer.reset();
  }
  // Both failures above end with an empty muxer and share this clean-up. It has to be
  // releaseLocked, since release would lock stateMutex a second time.
  if (!muxer) {
    releaseLocked();
    lastError = kMuxer;
    return kMuxer;
  }
  VideoStreamInfo video;
  // Size and rate come from the opened encoder rather than the request, because fallback sizes may
  // have been offered to it.
  video.width = videoEncoder->width();
  video.height = videoEncoder->height();
  video.frameRate = videoEncoder->frameRate();
  video.codec = config.video.codec;
  video.ffmpegCodecId = videoEncoder->ffmpegCodecId();
  video.extradata = videoEncoder->extradata();
  videoStreamIndex = muxer->addVideoStream(video);
  if (videoStreamIndex < 0) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] addVideoStream failed idx=%d", videoStreamIndex);
    releaseLocked();
    lastError = kMuxer;
    return kMuxer;
  }
  writeLog(TAVISK_LOG_INFO, kRecordTag, "[init] OK encoder=%dx%d muxer ready",
           videoEncoder->width(), videoEncoder->height());
  if (audioEncoder) {
    AudioStreamInfo audio;
    audio.sampleRate = audioEncoder->sampleRate();
    audio.channels = audioEncoder->channels();
    audio.bitsPerSample = audioEncoder->bitsPerSample();
    audio.codec = config.audio.codec;
    audio.extradata = audioEncoder->extradata();
    audioStreamIndex = muxer->addAudioStream(audio);
    if (audioStreamIndex < 0) {
      writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] addAudioStream failed idx=%d",
               audioStreamIndex);
      audioFailed = true;
    }
  }
  return 0;
}

// Brings up capture, file and workers in that order; a step that fails undoes the earlier ones and
// leaves state 0. The event goes out after stateMutex is released: emitEvent waits for the
// callback, and a callback that calls pause or stop needs that mutex.
int32_t RecordSession::start() {
  {
    std::unique_lock lock(stateMutex);
    if (currentState.load() != 0) return kNotIdle;
    if (!muxer) return kUnknownHandle;
    // The file of a completed stop is finished; a second header would truncate it.
    if (finishedOnce) return kNotIdle;
    stopOperation.reset();
    if (config.audio_enabled != 0 && audioFailed) {
      lastError = kSound;
      return kSound;
    }
    // The dispatcher must exist before capture and workers run, since without one emitEvent drops
    // error events.
    if (!createEventDispatcher()) {
      lastError = kResources;
      return kResources;
    }
    clearQueues();
    framesWritten = 0;
    framesDropped = 0;
    audioDropped = 0;
    captureEnabled = false;
    captureErrorPending = false;
    pausedTotalMs = 0;
    startNs = steadyNowNs();
    if (capture) {
      // Both flags are set before the device starts, because its callbacks may arrive before start
      // returns. Sound that comes before state 1 is still discarded in onCapturedAudio.
      captureActive = true;
      captureEnabled = true;
      if (capture->start() != 0 || !capture->isRunning()) {
        captureActive = false;
        captureEnabled = false;
        capture->stop();
        currentState = 0;
        lastError = kSound;
        clearQueues();
        // Shutting down the dispatcher joins the event thread, whose callback may be waiting for
        // stateMutex, so the mutex is given up first.
        lock.unlock();
        shutdownEventDispatcher();
        return kSound;
      }
    }
    if (muxer->start() != 0) {
      captureActive = false;
      if (capture) capture->stop();
      clearQueues();
      currentState = 0;
      lastError = kFileOpen;
      lock.unlock();
      shutdownEventDispatcher();
      return kFileOpen;
    }
    // Workers see the recording state from their first item on.
    currentState = 1;
    if (startWorkers() != 0) {
      if (capture) {
        captureActive = false;
        capture->stop();
      }
      {
        std::lock_guard muxerLock(muxerMutex);
        // The muxer has already started, so its file is finished even though no worker came up.
        muxer->finish();
      }
      clearQueues();
      captureErrorPending = false;
      currentState = 0;
      lastError = kResources;
      lock.unlock();
      shutdownEventDispatcher();
      return kResources;
    }
    lastError = 0;
  }
  emitEvent(TAVISK_RECORDER_EVENT_STARTED);
  return 0;
}

int32_t RecordSession::startWorkers() {
  try {
    // The flag is set before the thread exists; otherwise the loop could find an empty queue and a
    // false flag and leave at once.
    videoRunning = true;
    videoWorker = std::thread(&RecordSession::videoEncodeLoop, this);
    if (audioEncoder) {
      audioRunning = true;
      audioWorker = std::thread(&RecordSession::audioEncodeLoop, this);
    }
    return 0;
  } catch (const std::system_error& error) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[start] worker thread creation failed: %s",
             error.what());
  } catch (...) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[start] unexpected worker thread creation failure");
  }
  // If the second thread could not be created, the first one is already running and must be joined
  // here.
  joinWorkers();
  return kResources;
}

void RecordSession::joinWorkers() {
  // Each worker encodes what is still queued before it leaves; sound first, as stop wants.
  {
    // The flag changes under the queue mutex, so a worker that has just tested its condition but
    // does not sleep yet cannot miss the notification.
    std::lock_guard lock(audioQueueMutex);
    audioRunning = false;
  }
  audioQueueCondition.notify_all();
  // A worker that was never started is not joinable, so this also serves a half-finished
  // startWorkers.
  if (audioWorker.joinable()) audioWorker.join();
  {
    std::lock_guard lock(videoQueueMutex);
    videoRunning = false;
  }
  videoQueueCondition.notify_all();
  if (videoWorker.joinable()) videoWorker.join();
}

int32_t RecordSession::pause() {
  {
    std::lock_guard lock(stateMutex);
    if (currentState.load() != 1) return kWrongState;
    // Stamped before state 2 becomes visible, because durationAt reads this value as soon as it
    // sees that state.
    pauseStartNs = steadyNowNs();
    // The device keeps running during a pause; its sound is discarded in onCapturedAudio. Items
    // queued earlier are still encoded.
    captureActive = false;
    currentState = 2;
  }
  emitEvent(TAVISK_RECORDER_EVENT_PAUSED);
  return 0;
}

int32_t RecordSession::resume() {
  {
    std::lock_guard lock(stateMutex);
    if (currentState.load() != 2) return kWrongState;
    // Added before the state returns to 1, or a duration read in between would count the pause as
    // recording. Paused at 10.0 s and resumed at 12.5 s adds 2500.
    pausedTotalMs += (steadyNowNs() - pauseStartNs.load()) / 1000000;
    currentState = 1;
    // After a capture error captureEnabled stays false, so resuming does not bring the sound back.
    captureActive = captureEnabled.load() && capture && capture->isRunning();
  }
  emitEvent(TAVISK_RECORDER_EVENT_RESUMED);
  return 0;
}

// The first caller does the work; callers that come during or after it share its StopOperation and
// return the same result. Before any stop there is no operation, and the answer is 0.
int32_t RecordSession::stop() {
  std::shared_ptr<StopOperation> operation;
  {
    std::unique_lock lock(stateMutex);
    const int32_t current = currentState.load();
    if (current == 0 || current == 3) {
      operation = stopOperation;
      // Waiting with stateMutex held would block the stopping thread, which takes that mutex again
      // before it notifies.
      lock.unlock();
      if (!operation) return 0;
      std::unique_lock wait(operation->mutex);
      operation->condition.wait(wait, [&] { return operation->done; });
      return operation->result;
    }
    try {
      operation = std::make_shared<StopOperation>();
    } catch (const std::bad_alloc&) {
      // The state has not changed yet, so the recording goes on and stop can be called again.
      return kResources;
    }
    stopOperation = operation;
    currentState = 3;
  }

  captureActive = false;
  captureEnabled = false;
  // No new sound first, then the queued items are encoded, then flush gives out what the encoders
  // hold back, and the file is finished last. Finishing earlier would lose the packets still on
  // their way.
  if (capture) capture->stop();
  joinWorkers();

  int32_t result = 0;
  {
    std::lock_guard lock(videoEncoderMutex);
    if (videoEncoder && videoEncoder->flush() != 0) result = kEncode;
  }
  {
    std::lock_guard lock(audioEncoderMutex);
    // The first failure decides the result, but the later steps run all the same so that the file
    // gets finished.
    if (audioEncoder && audioEncoder->flush() != 0 && result == 0) result = kEncode;
  }
  {
    std::lock_guard lock(muxerMutex);
    if (muxer && muxer->finish() != 0 && result == 0) result = kPacketWrite;
  }
  if (audioDropped.load() > 0) {
    writeLog(TAVISK_LOG_WARN, kRecordTag, "[stop] dropped %d captured audio packet(s)",
             audioDropped.load());
  }
  if (result != 0) lastError = result;
  {
    std::lock_guard lock(operation->mutex);
    operation->result = result;
    operation->done = true;
  }
  {
    std::lock_guard lock(stateMutex);
    finishedOnce = true;
    currentState = 0;
  }
  operation->condition.notify_all();
  emitEvent(TAVISK_RECORDER_EVENT_STOPPED);
  return result;
}

// Does not join the workers, so stop has to come first, as in the destructor.
void RecordSession::release() {
  std::lock_guard lock(stateMutex);
  releaseLocked();
}

void RecordSession::releaseLocked() {
  captureActive = false;
  captureEnabled = false;
  captureErrorPending = false;
  // Capture goes first because its callbacks fill this session's queues. Each object below is
  // dropped under the mutex that its users hold while they test it for null.
  if (capture) capture->stop();
  capture.reset();
  {
    std::lock_guard encoderLock(videoEncoderMutex);
    if (videoEncoder) videoEncoder->close();
    videoEncoder.reset();
  }
  {
    std::lock_guard encoderLock(audioEncoderMutex);
    if (audioEncoder) audioEncoder->close();
    audioEncoder.reset();
  }
  {
    std::lock_guard muxerLock(muxerMutex);
    if (muxer) muxer->close();
    muxer.reset();
  }
  videoStreamIndex = -1;
  audioStreamIndex = -1;
  audioFailed = false;
  clearQueues();
}

// Takes muxerMutex itself, so it must not be called, directly or through emitEvent, with that
// mutex held. The counters are read one after another and may belong to slightly different
// moments.
void RecordSession::getStats(tavisk_recorder_stats& out) {
  std::lock_guard lock(statsMutex);
  out = tavisk_recorder_stats{};
  out.state = currentState.load();
  out.last_error = lastError.load();
  out.frames_written = framesWritten.load();
  out.frames_dropped = framesDropped.load();
  out.duration_ms = getDuration();
  {
    std::lock_guard muxerLock(muxerMutex);
    if (muxer) out.file_size = muxer->fileSize();
  }
  if (out.duration_ms > 0) {
    // 300 frames in 10000 ms give 30 fps.
    out.fps = out.frames_written * 1000.0 / static_cast<double>(out.duration_ms);
    if (out.file_size > 0) {
      // Bits per millisecond equal kilobits per second: 2500000 bytes in 10000 ms give 2000.
      out.bitrate_kbps =
          static_cast<double>(out.file_size) * 8.0 / static_cast<double>(out.duration_ms);
    }
  }
}

bool RecordSession::getVideoSize(int32_t& width, int32_t& height) {
  std::lock_guard lock(videoEncoderMutex);
  if (!videoEncoder) return false;
  width = videoEncoder->width();
  height = videoEncoder->height();
  return true;
}

// Both values change under one lock, so an event cannot pair a new callback with old user data.
// Events already queued keep the pair they copied; null turns further events off.
void RecordSession::setCallback(tavisk_recorder_callback newCallback, void* userData) {
  std::lock_guard lock(callbackMutex);
  callback = newCallback;
  callbackUserData = userData;
}

}  // namespace tavisk
