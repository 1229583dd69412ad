#include "crashdump/CrashDumpWriter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace platform::crashdump {
namespace {

// A fixed-size text builder over a stack buffer; overflowing text is cut.
class Text {
 public:
  Text(char* buffer, std::size_t size) : buffer_(buffer), size_(size) { buffer_[0] = '\0'; }

  Text& add(const char* text) {
    while (*text && length_ + 1 < size_) buffer_[length_++] = *text++;
    buffer_[length_] = '\0';
    return *this;
  }

  Text& addDecimal(std::uint64_t value, int minDigits = 1) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 && count < 24);
    while (count < minDigits && count < 24) digits[count++] = '0';
    char reversed[25];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    reversed[count] = '\0';
    return add(reversed);
  }

  Text& addHex(std::uint64_t value) {
    char digits[19] = "0x";
    for (int i = 0; i < 16; ++i) {
      digits[2 + i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xF];
    }
    digits[18] = '\0';
    return add(digits);
  }

  const char* data() const { return buffer_; }
  std::size_t length() const { return length_; }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
};

void writeAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written <= 0) return;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void writeText(int fd, const Text& text) { writeAll(fd, text.data(), text.length()); }

const char* signalName(int signalNumber) {
  switch (signalNumber) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGBUS:
      return "SIGBUS";
    default:
      return "signal";
  }
}

// Civil date from days since 1970-01-01 (Howard Hinnant's algorithm), free of libc locks.
void civilFromDays(long days, int& year, int& month, int& day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void writeRegisters(int fd, const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  static constexpr struct {
    const char* name;
    int index;
  } kRegisters[] = {{"rip", REG_RIP}, {"rsp", REG_RSP},   {"rbp", REG_RBP}, {"rax", REG_RAX},
                    {"rbx", REG_RBX}, {"rcx", REG_RCX},   {"rdx", REG_RDX}, {"rsi", REG_RSI},
                    {"rdi", REG_RDI}, {"r8", REG_R8},     {"r9", REG_R9},   {"r10", REG_R10},
                    {"r11", REG_R11}, {"r12", REG_R12},   {"r13", REG_R13}, {"r14", REG_R14},
                    {"r15", REG_R15}, {"eflags", REG_EFL}};
  char buffer[64];
  for (const auto& reg : kRegisters) {
    Text line(buffer, sizeof buffer);
    line.add(reg.name)
        .add(" ")
        .addHex(static_cast<std::uint64_t>(uc->uc_mcontext.gregs[reg.index]))
        .add("\n");
    writeText(fd, line);
  }
#else
  (void)fd;
  (void)context;
#endif
}

}  // namespace

void prepareBacktrace() {
  void* frames[2];
  backtrace(frames, 2);
}

void formatDumpPath(char* out, std::size_t outSize, const char* folder, long utcOffsetSeconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long local = static_cast<long>(now.tv_sec) + utcOffsetSeconds;
  long days = local / 86400;
  long seconds = local % 86400;
  if (seconds < 0) {
    seconds += 86400;
    days -= 1;
  }
  int year = 0, month = 0, day = 0;
  civilFromDays(days, year, month, day);

  Text path(out, outSize);
  path.add(folder).add("/crash_");
  path.addDecimal(static_cast<std::uint64_t>(year), 4).addDecimal(month, 2).addDecimal(day, 2);
  path.add("_").addDecimal(static_cast<std::uint64_t>(seconds / 3600), 2);
  path.addDecimal(static_cast<std::uint64_t>(seconds / 60 % 60), 2);
  path.addDecimal(static_cast<std::uint64_t>(seconds % 60), 2);
  path.add("_").addDecimal(static_cast<std::uint64_t>(getpid())).add(".dmp");
}

void writeCrashDump(int fd, int signalNumber, const siginfo_t* info, const void* context) {
  char buffer[256];
  Text header(buffer, sizeof buffer);
  header.add("Folivox crash report\nsignal ").addDecimal(static_cast<std::uint64_t>(signalNumber));
  header.add(" (").add(signalName(signalNumber)).add(")\n");
  if (info != nullptr) {
    header.add("code ").addDecimal(
        static_cast<std::uint64_t>(static_cast<unsigned>(info->si_code)));
    header.add("\nfault address ").addHex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    header.add("\n");
  }
  header.add("pid ").addDecimal(static_cast<std::uint64_t>(getpid()));
  header.add(" thread ").addDecimal(static_cast<std::uint64_t>(syscall(SYS_gettid))).add("\n");
  writeText(fd, header);

  if (context != nullptr) {
    writeAll(fd, "registers\n", 10);
    writeRegisters(fd, context);
  }

  writeAll(fd, "backtrace\n", 10);
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, fd);
}

void writeCrashDumpFile(const char* path, int signalNumber, const siginfo_t* info,
                        const void* context) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  writeCrashDump(fd, signalNumber, info, context);
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform::crashdump
