// The spread run over scripted detections: its refusals, its files and profile line, the finger
// stage once per run, and the page joins when a page fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "JsonKeys.h"
#include "Refusal.h"
#include "ScriptedSpreadRuns.h"
#include "bookscan/native/SpreadPageScheduling.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using tavisk::testing::failure;
using tavisk::testing::refusal;

// Sets or clears an environment variable for its lifetime.
class ScopedEnvironment {
 public:
  // The old value is copied into a std::string before anything is set, because the pointer getenv
  // returns may no longer hold after setenv or unsetenv.
  ScopedEnvironment(const char* name, const char* value) : variable(name) {
    if (const char* old = std::getenv(name)) previous = old;
    // A null value removes the variable, while an empty string sets it to nothing. The profile
    // tests depend on that difference: with "" the profile line is printed, with nullptr it is
    // not.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was unset before is unset again rather than left empty, since an empty value
  // still counts as present.
  ~ScopedEnvironment() {
    if (previous)
      setenv(variable, previous->c_str(), 1);
    else
      unsetenv(variable);
  }

 private:
  // Held as a pointer and read again in the destructor, so the name must outlive the object; the
  // tests here pass string literals.
  const char* variable;
  std::optional<std::string> previous;
};

// Runs in an empty working folder of its own for its lifetime.
class EmptyWorkingFolder {
 public:
  EmptyWorkingFolder() : previous(fs::current_path()) {
    fs::create_directories(folder.path);
    fs::current_path(folder.path);
  }
  // The body runs before the members are destroyed, so the process has already left the folder
  // when the folder object goes.
  ~EmptyWorkingFolder() { fs::current_path(previous); }
  bool stillEmpty() const { return fs::is_empty(folder.path); }

 private:
  SpreadRunFolder folder;
  fs::path previous;
};

// rfind with position 0 can match at the start of the line and nowhere else, which makes it a
// prefix test; the same text further into a line does not count.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  return lines;
}

// The folder is made before the run, and the detection count of 0 shows that the refusal comes
// ahead of detection, not after it.
TEST(SpreadRun, RefusesAnExistingProcessFolderBeforeDetection) {
  SpreadRunFolder folder;
  fs::create_directories(folder.path);
  ScriptedSpreadRun run(false);
  run.processDirectory = folder.path;
  EXPECT_EQ(failure([&] { run.run(); }), "Use a new process directory");
  EXPECT_EQ(run.services.calls.detect, 0);
}

TEST(SpreadRun, RefusesExternalAndAutomaticFingerRepairTogether) {
  SpreadRunFolder folder;
  ScriptedSpreadRun run(false);
  run.processDirectory = folder.path;
  const FinalSamplingSource external;
  run.externalFingerSource = &external;
  run.fingerModel = "fingers";
  EXPECT_EQ(refusal([&] { run.run(); }), "Do not combine external and automatic finger repair");
  EXPECT_EQ(run.services.calls.detect, 0);
  EXPECT_FALSE(fs::exists(folder.path)) << "a refused run leaves no folder behind";
}

TEST(SpreadRun, WithoutFolderOrProfileWritesAndPrintsNothing) {
  const ScopedEnvironment profile("QUENDAL_BOOKSCAN_PROFILE", nullptr);
  const EmptyWorkingFolder working;
  ScriptedSpreadRun run(true);
  // Intermediate files are asked for but no process folder is given, so the request by itself must
  // not put anything in the working folder.
  run.intermediateFiles = true;
  {
    // The three texts are read inside this block, while the captures are still alive.
    const CapturedStream log(std::clog), errors(std::cerr), out(std::cout);
    run.run();
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(errors.text(), "") << "a failed page prints only with a page folder";
    EXPECT_EQ(out.text(), "");
  }
  EXPECT_TRUE(working.stillEmpty());
  EXPECT_EQ(run.result.detection.pages.size(), 2u);
  EXPECT_EQ(run.result.pictureRegions.size(), 1u);
}

TEST(SpreadRun, ProfilePrintsTheRunDocumentOnce) {
  // Set but empty: the presence of the variable turns the profile on, not its content.
  const ScopedEnvironment profile("QUENDAL_BOOKSCAN_PROFILE", "");
  ScriptedSpreadRun run(true);
  // Declared outside the block so that the text survives the capture, and the assertions below run
  // with std::clog no longer captured.
  std::string log;
  {
    const CapturedStream captured(std::clog);
    run.run();
    log = captured.text();
  }
  const std::vector<std::string> lines = linesStartingWith(log, "BOOKSCAN_PROFILE ");
  ASSERT_EQ(lines.size(), 1u) << log;
  // The raw text is compared as well, because parsing would lose the spacing after the colon. This
  // fixes both that spacing and "engine" as the first key.
  EXPECT_EQ(lines[0].rfind("BOOKSCAN_PROFILE {\"engine\": \"native-gcs-v5-v3\"", 0), 0u)
      << lines[0];
  const Json document = Json::parse(lines[0].substr(std::string("BOOKSCAN_PROFILE ").size()));
  EXPECT_EQ(report_keys::keysOf(document).front(), "engine");
  EXPECT_EQ(document["engine"], "native-gcs-v5-v3");
  EXPECT_EQ(document["source"], "spread.jpg");
  ASSERT_EQ(document["pages"].size(), 2u);
  EXPECT_EQ(document["pages"][0]["page"], 1);
  EXPECT_EQ(document["pages"][1]["page"], 2);
  EXPECT_FALSE(document.contains("geometry_evidence_source"));
  // Stages that did not run are still listed, with 0 seconds, rather than left out.
  EXPECT_EQ(document["stamp_detection_seconds"], 0);
  EXPECT_EQ(document["finger_repair_seconds"], 0);
}

TEST(SpreadRun, RunsTheFingerStageOnce) {
  ScriptedSpreadRun run(false);
  run.fingerModel = "fingers";
  run.run();
  // One call for the whole run, not one for each page.
  EXPECT_EQ(run.services.calls.fingers, 1);
  EXPECT_EQ(run.result.fingerSource.status, "applied");
}

TEST(SpreadRun, APageOneWithoutRecognizerEndsTheRunWithFingersOn) {
  ScriptedSpreadRun run(false);
  run.fingerModel = "fingers";
  run.recognizerModel = "/nonexistent/recognizer.onnx";
  // The run goes to another thread so that a hang can be noticed: if page 1 fails before the
  // finger stage and a waiter on that stage is not released, run() would never return.
  auto finished = std::async(std::launch::async, [&] {
    try {
      run.run();
    } catch (const std::exception&) {
      return true;
    }
    return false;
  });
  if (finished.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
    ADD_FAILURE() << "the run did not return";
    // Returning from the test would not help here, because the destructor of a future from
    // std::async waits for its task. Ending the process is the way out of a hung run.
    std::abort();
  }
  EXPECT_TRUE(finished.get()) << "the recogniser's failure is not contained";
  EXPECT_EQ(run.services.calls.fingers, 0);
}

// The run's finger stage records, as the run keeps them.
struct FingerSignals {
  // The order of the members matters: done is made from promise, and context is built last from
  // the members above it. A promise cannot be copied, so the context has to refer to this one, and
  // the struct must stay in place while the pages run.
  std::promise<void> promise;
  std::shared_future<void> done = promise.get_future().share();
  bool ran = false;
  // Without a state unless a test assigns one, as the join test below does; the page-one test
  // leaves it that way.
  std::shared_future<void> stampsDone;
  cv::Mat image, pictures, stamps;
  SpreadResult result;
  std::string model = "fingers";
  FingerStageContext context{done,   ran,    stampsDone, image,  pictures,
                             stamps, result, model,      promise};
};

// Runs the pages under a watchdog: a run that does not return within a minute aborts the tests.
void runWatched(const std::function<void()>& pages) {
  auto finished = std::async(std::launch::async, pages);
  if (finished.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    ADD_FAILURE() << "the pages did not return";
    std::abort();
  }
  // get() throws the pages' exception again in the calling thread, where failure() can read its
  // message.
  finished.get();
}

TEST(SpreadPageScheduling, PageOneFailingBeforeTheFingerStageReleasesPageTwo) {
  FingerSignals finger;
  // Atomic because page 2 may run on another thread than the one that reads the flag.
  std::atomic<bool> pageTwoSawBrokenStage = false;
  const auto pages = [&](int page) {
    // Page 1 throws before the finger stage can run, and nothing in this test fulfils the promise.
    // Page 2 can therefore leave done.get() only when the promise is given up, which arrives as
    // broken_promise.
    if (page == 1) throw std::runtime_error("Recognition model has no character dictionary");
    try {
      finger.done.get();
    } catch (const std::future_error& error) {
      pageTwoSawBrokenStage = error.code() == std::future_errc::broken_promise;
    }
  };
  EXPECT_EQ(failure([&] {
              runWatched([&] {
                runSpreadPages(
                    2, pages, [] {}, finger.context);
              });
            }),
            "Recognition model has no character dictionary");
  EXPECT_TRUE(pageTwoSawBrokenStage);
}

TEST(SpreadPageScheduling, JoinsPageTwoThenTheFingerStageThenTheStamps) {
  // In each failing case all the later stages fail too, so the reported message shows which one is
  // joined first. With page 2, the finger stage and the stamps all failing, for example, the error
  // must be that of page 2.
  struct Case {
    const char* name;
    bool pageTwoFails;
    bool fingerStageFails;
    bool stampsFail;
    const char* error;
  } cases[] = {
      {"all complete", false, false, false, ""},
      {"page 2 first", true, true, true, "page 2 failed"},
      {"then the finger stage", false, true, true, "finger stage failed"},
      {"then the stamps", false, false, true, "stamps failed"},
  };
  for (const Case& c : cases) {
    FingerSignals finger;
    std::promise<void> stamps;
    finger.stampsDone = stamps.get_future().share();
    // The outcome of the stamps is settled before the pages start, so a stamp error that is
    // reported last comes from the order of the joins and not from timing.
    if (c.stampsFail)
      stamps.set_exception(std::make_exception_ptr(std::runtime_error("stamps failed")));
    else
      stamps.set_value();
    int pagesRun = 0;
    const auto pages = [&](int page) {
      // Counted for page 1 alone, so a plain int is enough even when page 2 runs on another
      // thread.
      if (page == 1) ++pagesRun;
      if (page == 2 && c.pageTwoFails) throw std::runtime_error("page 2 failed");
    };
    const auto fingerStage = [&] {
      finger.ran = true;
      // set_value() returns nothing, so this return just ends the successful stage early.
      if (!c.fingerStageFails) return finger.promise.set_value();
      // The failure goes two ways: through the promise to whoever waits on done, and by the throw
      // below to the caller of the stage.
      finger.promise.set_exception(
          std::make_exception_ptr(std::runtime_error("finger stage failed")));
      throw std::runtime_error("finger stage failed");
    };
    EXPECT_EQ(failure([&] {
                runWatched([&] { runSpreadPages(2, pages, fingerStage, finger.context); });
              }),
              c.error)
        << c.name;
    EXPECT_EQ(pagesRun, 1) << c.name;
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
