#pragma once

namespace platform::files {

// An open file descriptor, closed when the object ends; moves, never copies. Invalid (-1) when
// the call that made it failed, with errno telling why.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool valid() const { return descriptor_ >= 0; }
  int get() const { return descriptor_; }
  // Hands the descriptor over to the caller, who closes it.
  int release();
  // Closes now; false when the close reported an error (data not written, errno set). Closing
  // an invalid descriptor succeeds.
  bool close();

 private:
  int descriptor_ = -1;
};

}  // namespace platform::files
