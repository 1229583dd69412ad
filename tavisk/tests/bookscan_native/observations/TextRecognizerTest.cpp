/*
 * Exercises the text recogniser from loading a model and its dictionary to the decoded characters,
 * mostly with small models that read coloured cells as the letters R, G and B. Rows are painted
 * cell by cell, passed to recognize and compared with the letters, step positions and content
 * widths worked out by hand. Other tests cover the thread choice, batching, concurrent use, input
 * and output checks, and stopping through the processing control installed on the calling thread.
 * Two helper classes change state outside themselves, the run control and the log stream, and undo
 * it when they are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>

#include "Refusal.h"
#include "ScopedEnvironment.h"
#include "bookscan/native/observations/TextRecognizer.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/onnx/Exception.h"

namespace quendal::bookscan::native_observation {
namespace {

using quendal::bookscan::testing::ScopedEnvironment;
using tavisk::testing::failure;

std::filesystem::path contractModel(const std::string& name) {
  return std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx");
}

// A row of 48 x 8 cells, one colour per cell: 'r', 'g', 'b' or white ('w').
cv::Mat colourRow(const std::string& cells, int height = 48) {
  cv::Mat row(height, 8 * static_cast<int>(cells.size()), CV_8UC3, cv::Scalar::all(255));
  for (size_t k = 0; k < cells.size(); ++k) {
    // OpenCV scalars are in blue, green, red order, so red is the last component.
    const cv::Scalar colour = cells[k] == 'r'   ? cv::Scalar(0, 0, 255)
                              : cells[k] == 'g' ? cv::Scalar(0, 255, 0)
                              : cells[k] == 'b' ? cv::Scalar(255, 0, 0)
                                                : cv::Scalar::all(255);
    row(cv::Rect(8 * static_cast<int>(k), 0, 8, height)).setTo(colour);
  }
  return row;
}

cv::Mat whiteRow(int width, int height) {
  return cv::Mat(height, width, CV_8UC3, cv::Scalar::all(255));
}

// A cancelled run control on this thread for its lifetime.
class CancelledRun {
 public:
  // The flag is already set when it is installed, so the first check for a stop finds it. The 0
  // means no time limit.
  CancelledRun() { installProcessingControl(&kCancel, 0, nullptr, nullptr); }
  // Without this the control would stay installed and stop later tests on the same thread.
  ~CancelledRun() { removeProcessingControl(); }

 private:
  // Static, so the installed pointer does not depend on the life of any one object.
  static constexpr uint8_t kCancel = 1;
};

// The profile lines written while it lives.
class ProfileCapture {
 public:
  ProfileCapture() : saved(std::clog.rdbuf(captured.rdbuf())) {}
  // The old buffer goes back before the members are destroyed, so std::clog is never left pointing
  // at a dead one.
  ~ProfileCapture() { std::clog.rdbuf(saved); }
  std::string text() const { return captured.str(); }

 private:
  // Members are built in the order of declaration: the variable is set first, and captured has to
  // exist before saved is initialised, because that initialiser hands its buffer to std::clog.
  ScopedEnvironment profile{"QUENDAL_BOOKSCAN_PROFILE", "1"};
  std::ostringstream captured;
  std::streambuf* saved;
};

TEST(TextRecognizer, ReadsTheDictionaryFromTheModel) {
  struct Case {
    const char* model;
    std::vector<std::string> dictionary;
  };
  // The dictionary is the model's own list with "blank" put in front and a space at the end, which
  // is why an empty list still gives two entries. Line endings of either kind give the same
  // result.
  const Case cases[] = {
      {"ctc_colour", {"blank", "R", "G", "B", " "}},
      {"ctc_colour_crlf", {"blank", "R", "G", "B", " "}},
      {"ctc_empty_dictionary", {"blank", " "}},  // present but empty: still a dictionary
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextRecognizer(contractModel(c.model)).dictionary(), c.dictionary) << c.model;
  // The empty line in the middle stays as an entry, since dropping it would shift the index of
  // every later character. The final line break adds none.
  EXPECT_EQ(characterDictionary("a\n\nb\r\n"),
            (std::vector<std::string>{"blank", "a", "", "b", " "}));
  EXPECT_EQ(failure([] { TextRecognizer(contractModel("ctc_no_dictionary")); }),
            "Recognition model has no character dictionary");
  EXPECT_THROW(TextRecognizer(contractModel("no_such_model")), tavisk::onnx::Exception);
}

TEST(TextRecognizer, ChoosesItsThreads) {
  struct Case {
    unsigned hardware;
    const char* variable;  // null: unset
    int threads;
    unsigned usable = 0;  // cores the process may run on, 0 unknown
    int atOnce = 1;       // recognisers reading at the same time
  };
  // The default is 2 threads, or 4 from 12 cores up. A known number of usable cores is shared
  // among the recognisers and caps this, but never below 1: 4 cores for two give 2, 15 for two
  // give 7 and so leave 4, 1 for two still gives 1. A whole number from 1 to 8 in the variable
  // overrides both, as the last case shows with 3 against a share of 2; other values are ignored.
  const Case cases[] = {
      {0, nullptr, 2},
      {11, nullptr, 2},
      {12, nullptr, 4},
      {64, nullptr, 4},
      {4, "8", 8},
      {16, "1", 1},
      {4, "9", 2},
      {4, "0", 2},
      {4, "3x", 2},
      {4, "", 2},
      {16, " 3", 3},
      // A spread's two pages pinned to four of fifteen cores take two each; a page alone four.
      {15, nullptr, 2, 4, 2},
      {15, nullptr, 4, 4, 1},
      {15, nullptr, 4, 15, 2},
      {15, nullptr, 1, 3, 2},
      {15, nullptr, 1, 1, 2},
      {8, nullptr, 2, 8, 2},
      {15, nullptr, 4, 4, 0},
      {15, "3", 3, 4, 2},
  };
  for (const Case& c : cases) {
    // Built only when the case names a value, so the null cases run without setting the variable.
    std::optional<ScopedEnvironment> variable;
    if (c.variable) variable.emplace("QUENDAL_BOOKSCAN_TEXT_THREADS", c.variable);
    EXPECT_EQ(textRecognizerThreads(c.hardware, c.usable, c.atOnce), c.threads)
        << c.hardware << " '" << (c.variable ? c.variable : "unset") << "' " << c.usable << " "
        << c.atOnce;
  }
}

TEST(TextRecognizer, DecodesGreedilyWithRepeatsSplitByTheBlank) {
  // Set before the recogniser is built, so it holds for loading as well as for reading.
  ScopedEnvironment arenaOff("QUENDAL_BOOKSCAN_TEXT_ARENA", "0");  // the runs are the same
  TextRecognizer recognizer(contractModel("ctc_colour"));
  // The 320 columns give 40 steps, so one step covers 8 columns, exactly one painted cell, and the
  // expected steps are simply cell positions.
  const std::vector<RecognizedTextRow> rows =
      recognizer.recognize({colourRow("rrwr"), colourRow("wwww"), colourRow("rgbbwg")});
  ASSERT_EQ(rows.size(), 3u);
  // The first two red cells are neighbours and merge into one R at step 0. The white cell reads as
  // blank and ends the run, so the red cell after it counts as a new R at step 3.
  EXPECT_EQ(rows[0].characters, (std::vector<std::string>{"R", "R"}));
  EXPECT_EQ(rows[0].steps, (std::vector<int32_t>{0, 3}));
  ASSERT_EQ(rows[0].probabilities.size(), 2u);
  EXPECT_GT(rows[0].probabilities[0], 0.99f);
  // Both letters come from cells of the same colour, so the row's confidence should equal the
  // probability of either one.
  EXPECT_NEAR(rows[0].confidence, rows[0].probabilities[0], 1e-6);
  // All blank: nothing read, one zero probability.
  EXPECT_TRUE(rows[1].characters.empty());
  EXPECT_EQ(rows[1].probabilities, (std::vector<float>{0.0f}));
  EXPECT_EQ(rows[1].confidence, 0.0);
  EXPECT_EQ(rows[2].characters, (std::vector<std::string>{"R", "G", "B", "G"}));
  EXPECT_EQ(rows[2].steps, (std::vector<int32_t>{0, 1, 2, 5}));
  // Each row is shorter than the 320-column minimum: 40 steps, of which its own.
  EXPECT_DOUBLE_EQ(rows[0].contentSteps, 4.0 / 6.0 / (320.0 / 48.0) * 40.0);
  EXPECT_GE(recognizer.inferenceSeconds(), 0.0);
}

// The fast search must agree with std::max_element on ties and NaN too, because the index it
// returns picks the character.
TEST(TextRecognizer, FindsTheFirstLargestScoreAsTheSequentialSearch) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> scores;
    int64_t first;
  };
  // The maximum is replaced only by a strictly larger score. So the first of equal scores wins, a
  // NaN in front is never beaten because comparisons with it are false, and a later NaN never
  // replaces anything.
  std::vector<Case> cases = {
      {"one score", {0.5f}, 0},
      {"shorter than the lanes", {0.1f, 0.7f, 0.7f}, 1},
      {"tie across lanes, the later lane first", {0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 9, 0, 9}, 9},
      {"tie within a lane", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3}, 18},
      {"largest in the tail", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 6}, 18},
      {"a NaN first wins", {kNaN, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"a later NaN is passed over", {1, kNaN, 2, kNaN, 0, 0, 0, 0, kNaN, 0}, 2},
      {"signed zeros are equal", {-0.0f, 0.0f, -1, -1, -1, -1, -1, -1, 0.0f}, 0},
      {"infinities", {-kInfinity, -kInfinity, kInfinity, 0, 0, 0, 0, 0, kInfinity}, 2},
      {"all lowest", std::vector<float>(19, -kInfinity), 0},
  };
  // A softmax row of the real dictionary's width with its largest late and repeated.
  std::vector<float> wide(6625);
  // The filler stays below 0.001, so the two scores of 0.5 are the only largest ones and the
  // earlier must win.
  for (size_t k = 0; k < wide.size(); ++k) wide[k] = static_cast<float>((k * 7919) % 1000) * 1e-6f;
  wide[6001] = wide[6400] = 0.5f;
  cases.push_back({"a dictionary's width", wide, 6001});
  for (const Case& c : cases) {
    const float* scores = c.scores.data();
    const int64_t count = static_cast<int64_t>(c.scores.size());
    EXPECT_EQ(firstLargestScore(scores, count), c.first) << c.name;
    EXPECT_EQ(std::max_element(scores, scores + count) - scores, c.first) << c.name;
  }
}

TEST(TextRecognizer, BatchesSixRowsByAspect) {
  TextRecognizer recognizer(contractModel("ctc_colour"));
  std::vector<cv::Mat> rows(6, whiteRow(48, 48));
  // Twelve cells of 8 columns make 96 x 48, aspect 2, while the six others are square. Grouped by
  // aspect the squares fill one batch of six, although the wide row stands third in the list.
  rows.insert(rows.begin() + 2, colourRow("rrrrrrrrrrgg"));  // aspect 2: alone in batch 1
  ProfileCapture profile;
  const std::vector<RecognizedTextRow> read = recognizer.recognize(rows);
  // rfind with position 0 tests only whether the text starts with this prefix; the timings after
  // it vary.
  EXPECT_EQ(profile.text().rfind("BOOKSCAN_CTC batches=2 prepare_sum_s=", 0), 0u) << profile.text();
  // The wide row was read in a different batch but must return at its place in the input.
  EXPECT_EQ(read[2].characters, (std::vector<std::string>{"R", "G"}));
  // Alone, the row still fills only 96 of the 320 columns: 12 of 40 steps.
  EXPECT_DOUBLE_EQ(read[2].contentSteps, 12.0);
  // A square row fills 48 of the 320 columns, which is 6 of the 40 steps.
  EXPECT_DOUBLE_EQ(read[0].contentSteps, 6.0);
}

// Rows read side by side put every reading in its own place, as one row at a time does.
TEST(TextRecognizer, ReadsTheSameWithRowsSideBySide) {
  // Seventeen rows need three batches of at most six, so there is work to spread over several
  // threads. The lengths differ, so a reading put in the wrong place shows up.
  const char* cells[] = {"rgb",      "rrwg", "b",   "gggr", "rbrbrb", "w",  "grg",   "bbrw", "r",
                         "rgbrgbrg", "wg",   "brr", "g",    "rwwb",   "bg", "rrrrg", "gb"};
  std::vector<cv::Mat> rows;
  for (const char* c : cells) rows.push_back(colourRow(c));
  const auto readWith = [&](const char* threads) {
    // The variable has to be set while the recogniser is constructed, so each run gets its own
    // recogniser.
    const ScopedEnvironment variable("QUENDAL_BOOKSCAN_TEXT_THREADS", threads);
    TextRecognizer recognizer(contractModel("ctc_colour"));
    return recognizer.recognize(rows);
  };
  const std::vector<RecognizedTextRow> serial = readWith("1");
  const std::vector<RecognizedTextRow> sideBySide = readWith("4");
  ASSERT_EQ(serial.size(), rows.size());
  ASSERT_EQ(sideBySide.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(sideBySide[i].characters, serial[i].characters) << cells[i];
    EXPECT_EQ(sideBySide[i].steps, serial[i].steps) << cells[i];
    // Compared exactly, without a tolerance: the number of threads must not change even the last
    // bit.
    EXPECT_EQ(sideBySide[i].probabilities, serial[i].probabilities) << cells[i];
    EXPECT_EQ(sideBySide[i].contentSteps, serial[i].contentSteps) << cells[i];
  }
  // Checks one reading against its known letters, since two runs that are wrong in the same way
  // would also agree.
  EXPECT_EQ(serial[0].characters, (std::vector<std::string>{"R", "G", "B"}));
}

// The pages of a spread read with one model at the same time; each gets its own readings and its
// own seconds.
TEST(TextRecognizer, TwoRecognizersReadWithOneModelAtOnce) {
  const std::vector<cv::Mat> first{colourRow("rgb"), colourRow("bbrw"), colourRow("g")};
  const std::vector<cv::Mat> second{colourRow("wwgr"), colourRow("rrrb")};
  const std::shared_ptr<TextRecognitionModel> model =
      loadTextRecognitionModel(contractModel("ctc_colour"));
  TextRecognizer left(model, 2), right(model, 2);
  // Compares addresses, so both recognisers must refer to one dictionary held by the shared model
  // and not to copies.
  EXPECT_EQ(&left.dictionary(), &right.dictionary());
  std::vector<RecognizedTextRow> leftRead, rightRead;
  std::thread other([&] {
    // Repeating the call makes it likely that the two recognisers really overlap.
    for (int k = 0; k < 20; ++k) rightRead = right.recognize(second);
  });
  for (int k = 0; k < 20; ++k) leftRead = left.recognize(first);
  // rightRead is written by the other thread, so it may be read only after this join.
  other.join();
  ASSERT_EQ(leftRead.size(), 3u);
  ASSERT_EQ(rightRead.size(), 2u);
  EXPECT_EQ(leftRead[0].characters, (std::vector<std::string>{"R", "G", "B"}));
  EXPECT_EQ(leftRead[1].characters, (std::vector<std::string>{"B", "R"}));
  EXPECT_EQ(rightRead[0].characters, (std::vector<std::string>{"G", "R"}));
  EXPECT_EQ(rightRead[1].characters, (std::vector<std::string>{"R", "B"}));
  EXPECT_GE(left.inferenceSeconds(), 0.0);
  EXPECT_GE(right.inferenceSeconds(), 0.0);
}

TEST(TextRecognizer, EmptyListRunsNothing) {
  TextRecognizer recognizer(contractModel("ctc_colour"));
  // This first call spends time on inference, so the zero below shows that the seconds belong to
  // the latest call and do not add up.
  recognizer.recognize({colourRow("r")});
  // Starts after the first call, so only the empty call's line is captured.
  ProfileCapture profile;
  EXPECT_TRUE(recognizer.recognize({}).empty());
  EXPECT_EQ(recognizer.inferenceSeconds(), 0.0);
  const std::string line = profile.text();
  // The match ends at wall_s= because the elapsed time differs from run to run, while the other
  // figures are exactly zero without batches.
  EXPECT_EQ(line.rfind("BOOKSCAN_CTC batches=0 prepare_sum_s=0 forward_sum_s=0 decode_sum_s=0 "
                       "wall_s=",
                       0),
            0u)
      << line;
  EXPECT_EQ(line.back(), '\n');
}

TEST(TextRecognizer, ChecksEveryRowBeforeAnyInference) {
  TextRecognizer recognizer(contractModel("ctc_colour"));
  struct Case {
    const char* name;
    std::vector<cv::Mat> rows;
    const char* error;
  };
  // A good row comes before each bad one, so a recogniser that checked rows only as it reached
  // them would get to work first.
  const cv::Mat good = colourRow("r");
  std::vector<Case> cases;
  cases.push_back({"501 rows", std::vector<cv::Mat>(501, good), "Too many text row images"});
  cases.push_back(
      {"grey", {good, cv::Mat(48, 48, CV_8UC1, cv::Scalar(255))}, "Invalid text row image"});
  cases.push_back({"empty", {good, cv::Mat()}, "Invalid text row image"});
  cases.push_back({"four channels", {good, cv::Mat(48, 48, CV_8UC4)}, "Invalid text row image"});
  // 3000 x 4001 is 12,003,000 pixels, just over the limit.
  cases.push_back(
      {"over 12 megapixels", {good, cv::Mat(3000, 4001, CV_8UC3)}, "Invalid text row image"});
  {
    // A stopped run would fail at the first batch: these checks come before it.
    const CancelledRun cancelled;
    for (const Case& c : cases)
      EXPECT_EQ(failure([&] { recognizer.recognize(c.rows); }), c.error) << c.name;
  }
  // A 40-pixel row of aspect 800 needs 38400 columns: refused before its batch runs.
  EXPECT_EQ(failure([&] {
              // At a height of 48 the row would need 32000 / 40 * 48 = 38400 columns. The good row
              // shares its batch, so nothing has run and the seconds stay at zero.
              recognizer.recognize({good, whiteRow(32000, 40)});
            }),
            "Recognition row exceeds width limit");
  EXPECT_EQ(recognizer.inferenceSeconds(), 0.0);
}

TEST(TextRecognizer, AcceptsTheLargestCounts) {
  TextRecognizer recognizer(contractModel("ctc_colour"));
  // 500 rows is the largest accepted list; the test above has 501 refused.
  EXPECT_EQ(recognizer.recognize(std::vector<cv::Mat>(500, colourRow("r"))).size(), 500u);
  // Aspect 600 at 40 px: a 28800-column tensor, all of it the row's own.
  const std::vector<RecognizedTextRow> wide = recognizer.recognize({whiteRow(24000, 40)});
  // 24000 / 40 * 48 gives 28800 columns, and at 8 columns a step the row owns all 3600 steps.
  EXPECT_DOUBLE_EQ(wide[0].contentSteps, 28800.0 / 8.0);
}

TEST(TextRecognizer, StopsBetweenBatches) {
  TextRecognizer recognizer(contractModel("ctc_colour"));
  // Installed after the model has loaded, so it is the reading that meets the stop.
  const CancelledRun cancelled;
  try {
    recognizer.recognize({colourRow("r")});
    ADD_FAILURE() << "a cancelled run went on";
  } catch (const ProcessingStopped& stopped) {
    EXPECT_STREQ(stopped.what(), "Book processing cancelled");
  }
}

// A batch of the slow model runs for minutes: a cancel from another thread or the time limit
// must end it within a second, not at the next batch.
TEST(TextRecognizer, AStopEndsABatchInProgress) {
  TextRecognizer recognizer(contractModel("ctc_slow_loop"));
  struct Case {
    const char* name;
    bool cancel;  // else a time limit of 200 ms
    const char* message;
  };
  for (const Case& c :
       {Case{"cancel", true, kCancelledMessage}, Case{"time limit", false, kTimeLimitMessage}}) {
    // A fresh flag for each case, since the cancel case leaves it set.
    uint8_t cancel = 0;
    installProcessingControl(&cancel, c.cancel ? 0 : 200, nullptr, nullptr);
    // The thread is started in both cases, so the join below needs no condition; with a time limit
    // it returns at once.
    std::thread canceller([&] {
      if (!c.cancel) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // The flag is a plain byte that the running recogniser may read at the same moment, so the
      // store has to be atomic.
      std::atomic_ref<uint8_t>(cancel).store(1);
    });
    const auto start = std::chrono::steady_clock::now();
    std::string stopped;
    try {
      recognizer.recognize({colourRow("r")});
    } catch (const ProcessingStopped& stop) {
      // The stop is caught here so that the thread is joined and the control removed before the
      // flag goes out of scope.
      stopped = stop.what();
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    canceller.join();
    removeProcessingControl();
    EXPECT_EQ(stopped, c.message) << c.name;
    // The stop comes after 200 ms, which leaves one second for the batch to end.
    EXPECT_LT(taken.count(), 1.2) << c.name;
  }
}

TEST(TextRecognizer, RefusesOutputsOutsideTheContract) {
  for (const char* model : {"ctc_six_classes", "ctc_rank2", "ctc_float16"}) {
    // Built outside the failure check, so these models must load without complaint and be refused
    // only when their output is read.
    TextRecognizer recognizer(contractModel(model));
    EXPECT_EQ(failure([&] { recognizer.recognize({colourRow("rgb")}); }),
              "Unexpected CTC output shape or dictionary")
        << model;
  }
}

TEST(TextRecognizer, RealModelCarriesItsDictionary) {
  const std::filesystem::path model = TAVISK_RECOGNIZER_MODEL;
  // Asserted so that a missing model ends the test with this hint and not with a loading error.
  ASSERT_TRUE(std::filesystem::exists(model))
      << model << " is missing: run scripts/bootstrap, then build tavisk_recognizer_model";
  TextRecognizer recognizer(model);
  // The count includes the added blank and space, so the model's own list has 6623 entries.
  ASSERT_EQ(recognizer.dictionary().size(), 6625u);
  EXPECT_EQ(recognizer.dictionary().front(), "blank");
  EXPECT_EQ(recognizer.dictionary().back(), " ");
  const std::vector<RecognizedTextRow> rows = recognizer.recognize({whiteRow(400, 48)});
  EXPECT_TRUE(rows[0].characters.empty());
  // At 400 columns the row is wider than the 320 minimum, so it sets the width itself and owns all
  // 400 / 8 = 50 steps.
  EXPECT_DOUBLE_EQ(rows[0].contentSteps, 50.0);
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
