// Model paths judged before anything opens them: a FIFO must be refused at once, not read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "TestModels.h"
#include "core/onnx/Exception.h"
#include "core/onnx/ModelPathCheck.h"
#include "core/onnx/Session.h"

namespace {

namespace fs = std::filesystem;
using namespace tavisk::onnx;

// A folder of one of each kind of path, removed with the object.
class ModelPathScene {
 public:
  // The process id and test name keep scenes apart when tests run in parallel. Because the name is
  // taken from the running test, a scene can only be made inside one.
  ModelPathScene()
      : root(fs::temp_directory_path() /
             ("model-paths-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what an earlier run with the same process id may have left; otherwise mkfifo and the
    // links would fail on existing names.
    fs::remove_all(root);
    fs::create_directories(root / "folder");
    fs::create_directories(root / "empty");
    fs::copy_file(testModel("doc_constant"), root / "folder" / "model.onnx");
    std::ofstream(root / "file") << "model";
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    // The link points to itself, so following it never ends and the system reports an error
    // instead of a missing file.
    fs::create_symlink("loop", root / "loop");
    fs::create_symlink("folder/model.onnx", root / "link");
  }
  ~ModelPathScene() {
    std::error_code ignored;
    // The overload with an error code does not throw for file system errors; an exception leaving
    // a destructor would end the process.
    fs::remove_all(root, ignored);
  }
  // A copy would remove the folder while the first object still uses it.
  ModelPathScene(const ModelPathScene&) = delete;
  ModelPathScene& operator=(const ModelPathScene&) = delete;

  const fs::path root;
};

TEST(ModelPathCheck, TellsEachKindOfPathApart) {
  const ModelPathScene scene;
  const fs::path& root = scene.root;
  // Both checks run on the same path, so a case names the answer expected from the file check and
  // from the folder check.
  struct Case {
    fs::path path;
    ModelPathProblem file;
    ModelPathProblem folder;
  };
  using enum ModelPathProblem;
  const Case cases[] = {
      {root / "folder" / "model.onnx", None, NotFolder},
      {root / "link", None, NotFolder},  // a link to a model is the model
      {root / "missing", NotFound, NotFound},
      {root / "file" / "x", NotFound, NotFound},  // through a file, as /etc/passwd/x
      {root / "fifo", NotRegularFile, NotFolder},
      {root / "folder", NotRegularFile, None},
      {root / "empty", NotRegularFile, EmptyFolder},
      {"/dev/null", NotRegularFile, NotFolder},
      {root / "loop", Untestable, Untestable},
      {"", NotFound, NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const ModelPathCheck file = checkModelFile(c.path);
    const ModelPathCheck folder = checkModelFolder(c.path);
    EXPECT_EQ(file.problem, c.file);
    EXPECT_EQ(folder.problem, c.folder);
    // A reason is given exactly when there is a problem, so callers can put it into a message
    // without an empty ending.
    EXPECT_EQ(file.reason.empty(), c.file == None) << file.reason;
    EXPECT_EQ(folder.reason.empty(), c.folder == None) << folder.reason;
  }
  EXPECT_EQ(checkModelFile(root / "fifo").reason, "not a regular file");
  EXPECT_EQ(checkModelFolder(root / "empty").reason, "empty");
  EXPECT_EQ(unusableModelFileText("/m/r.onnx", "not found"),
            "Model file unusable: /m/r.onnx: not found");
  EXPECT_EQ(unusableModelFolderText("/m", "empty"), "Model folder unusable: /m: empty");
}

TEST(ModelPathCheck, AFileThisProcessMayNotReadIsUnreadable) {
  // Permission bits do not stop root, so the files would stay readable and the expectations could
  // not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const ModelPathScene scene;
  fs::permissions(scene.root / "file", fs::perms::none);
  fs::permissions(scene.root / "empty", fs::perms::none);
  EXPECT_EQ(checkModelFile(scene.root / "file").problem, ModelPathProblem::Unreadable);
  EXPECT_EQ(checkModelFolder(scene.root / "empty").problem, ModelPathProblem::Unreadable);
  // A folder must be listed before it can be removed, so the scene's cleanup needs these rights
  // back. The plain file needs none, as deleting it depends on its parent folder.
  fs::permissions(scene.root / "empty", fs::perms::owner_all);
}

// The runtime would wait in open() for a writer that never comes; the session refuses the FIFO
// without opening it.
TEST(ModelPathCheck, ASessionRefusesAFifoWithoutOpeningIt) {
  const ModelPathScene scene;
  const fs::path fifo = scene.root / "fifo";
  static Environment environment(ORT_LOGGING_LEVEL_ERROR, "tavisk-model-path-test");
  // Runs on its own thread so that a session stuck in open() can be noticed by the timeout instead
  // of hanging the test.
  auto opened = std::async(std::launch::async, [&]() -> std::string {
    try {
      Session session(environment, fifo, SessionSettings{});
      return "opened";
    } catch (const Exception& error) {
      return std::to_string(error.code()) + " " + error.what();
    }
  });
  if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the session waits on the FIFO";
    // Opening the write end releases a reader blocked in open(), and without that get() below
    // would wait forever. With O_NONBLOCK this call fails at once if there is no reader, rather
    // than blocking too.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
    if (writer >= 0) ::close(writer);
  }
  // Compares code and text together, so a failure from elsewhere in the runtime cannot pass for
  // the early refusal.
  EXPECT_EQ(opened.get(), std::to_string(ORT_NO_SUCHFILE) + " " +
                              unusableModelFileText(fifo, "not a regular file"));
}

}  // namespace
