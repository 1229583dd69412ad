/*
 * Reads a tar archive header by header, without unpacking it, and returns the members it would
 * install or the reason for refusing it. `Reader` walks the file, `readMembers` turns headers into
 * names as they will be after the top folder is stripped, and `checkLinks` then judges all names
 * and links together. It needs the complete list, because a link may come after the members it
 * affects. Problems are thrown as `Refused` and become the caller's text in `inspectArchive`.
 */
#include "ArchiveInspector.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>

namespace tindrel {
namespace {

constexpr std::size_t kBlock = 512;
// Longer names than the system takes, or pax records beyond this, are no installation's.
constexpr std::uint64_t kMaxMetadata = 1 << 20;
constexpr std::size_t kMaxName = 4096;

struct Refused {
  std::string problem;
};

using Block = std::array<unsigned char, kBlock>;

// A header field that uses its full width has no closing zero byte, so the length bounds the
// search for one.
std::string field(const Block& block, std::size_t offset, std::size_t length) {
  const char* start = reinterpret_cast<const char*>(block.data()) + offset;
  return std::string(start, strnlen(start, length));
}

// Octal digits between optional blanks and zero bytes, or GNU's base-256 form.
std::uint64_t number(const Block& block, std::size_t offset, std::size_t length) {
  const unsigned char* bytes = block.data() + offset;
  if (bytes[0] & 0x80) {
    if (bytes[0] != 0x80) throw Refused{"negative or oversized number in a header"};
    std::uint64_t value = 0;
    for (std::size_t i = 1; i < length; ++i) {
      // The top byte must be free before each shift by eight, or the highest bits would be lost
      // unnoticed.
      if (value >> 56) throw Refused{"oversized number in a header"};
      value = value << 8 | bytes[i];
    }
    return value;
  }
  std::size_t i = 0;
  while (i < length && bytes[i] == ' ') ++i;
  // "0000644" and a zero byte give 6 * 64 + 4 * 8 + 4 = 420.
  std::uint64_t value = 0;
  bool digits = false;
  for (; i < length && bytes[i] >= '0' && bytes[i] <= '7'; ++i) {
    // Below 2^60 before the shift, the value stays below 2^63 after it.
    if (value >> 60) throw Refused{"oversized number in a header"};
    value = value << 3 | (bytes[i] - '0');
    digits = true;
  }
  // After the digits only blanks and zero bytes may follow, so "644x" is refused rather than read
  // as 644. A field without digits is refused as well.
  for (; i < length; ++i) {
    if (bytes[i] != ' ' && bytes[i] != '\0') throw Refused{"malformed number in a header"};
  }
  if (!digits) throw Refused{"malformed number in a header"};
  return value;
}

// The checksum is computed with its own eight bytes taken as blanks. Some old tar programs summed
// signed bytes, so either sum is accepted; they differ only for bytes from 0x80 up, where 0xE9
// counts as 233 or as -23.
bool checksumMatches(const Block& block) {
  const std::uint64_t stored = number(block, 148, 8);
  std::uint64_t unsignedSum = 0;
  std::int64_t signedSum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const unsigned char byte = (i >= 148 && i < 156) ? ' ' : block[i];
    unsignedSum += byte;
    signedSum += static_cast<signed char>(byte);
  }
  return stored == unsignedSum || static_cast<std::int64_t>(stored) == signedSum;
}

// Zero bytes up to the next block: 700 needs 324, and 1024 needs none thanks to the outer
// remainder.
std::uint64_t padding(std::uint64_t length) { return (kBlock - length % kBlock) % kBlock; }

// Keeps `offset_` at or below `size_`: each method checks the remaining length before it moves on,
// so `size_ - offset_` cannot wrap around.
class Reader {
 public:
  Reader(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

  bool atEnd() const { return offset_ >= size_; }
  void read(void* out, std::size_t length) {
    if (length > size_ - offset_) throw Refused{"archive cut short"};
    auto* cursor = static_cast<unsigned char*>(out);
    while (length > 0) {
      // Reading at an explicit offset leaves the descriptor's own position alone, so the same
      // descriptor can be handed to tar afterwards. A count of zero means the file is shorter than
      // its size said, and is refused instead of retried forever.
      const ssize_t count = pread(descriptor_, cursor, length, static_cast<off_t>(offset_));
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) throw Refused{"archive unreadable"};
      cursor += count;
      length -= static_cast<std::size_t>(count);
      offset_ += static_cast<std::uint64_t>(count);
    }
  }
  // The member's data and its padding to the next block.
  void skip(std::uint64_t length) {
    const std::uint64_t padded = length + padding(length);
    // The first test catches a length so near 2^64 that adding the padding wraps to a small
    // number.
    if (padded < length || padded > size_ - offset_) throw Refused{"archive cut short"};
    offset_ += padded;
  }
  // A long name or an extended header: its text, then the padding.
  std::string readText(std::uint64_t length) {
    // Checked before the string is allocated, so a header cannot ask for more than 1 MiB of
    // memory.
    if (length > kMaxMetadata) throw Refused{"oversized long name or extended header"};
    std::string text(static_cast<std::size_t>(length), '\0');
    read(text.data(), text.size());
    if (padding(length) > size_ - offset_) throw Refused{"archive cut short"};
    offset_ += padding(length);
    return text;
  }

 private:
  int descriptor_;
  std::uint64_t size_;
  std::uint64_t offset_ = 0;
};

// The pax records "<length> <key>=<value>\n" of an extended header.
struct PaxRecords {
  // An empty optional means that the record was absent, which differs from a record with an empty
  // value.
  std::optional<std::string> path, linkpath;
  std::optional<std::uint64_t> size;
};

// A record's length counts the whole record, its own digits and the newline included: "18
// path=app/bin/x\n" is 3 + 5 + 9 + 1 bytes. When a key is repeated, the last one wins. A global
// header is parsed only to refuse keys that would change the members after it.
PaxRecords parsePax(const std::string& text, bool global) {
  PaxRecords records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0, digits = at;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      length = length * 10 + static_cast<std::size_t>(text[digits] - '0');
      // Tested after every digit, which also keeps a long row of digits from overflowing `length`.
      if (length > text.size()) throw Refused{"malformed extended header"};
      ++digits;
    }
    // The record needs room for its digits, the blank and the newline. A smaller length would make
    // the size of the view below wrap around, and a length of 0 would never advance the loop.
    if (digits == at || digits >= text.size() || text[digits] != ' ' || length > text.size() - at ||
        length < digits - at + 2 || text[at + length - 1] != '\n') {
      throw Refused{"malformed extended header"};
    }
    const std::string_view record(text.data() + digits + 1, at + length - 1 - (digits + 1));
    const std::size_t equals = record.find('=');
    if (equals == std::string_view::npos) throw Refused{"malformed extended header"};
    const std::string_view key = record.substr(0, equals);
    const std::string value(record.substr(equals + 1));
    if (key.substr(0, 10) == "GNU.sparse") throw Refused{"sparse members are not installed"};
    if (global && (key == "path" || key == "linkpath" || key == "size")) {
      throw Refused{"global extended header sets " + std::string(key)};
    }
    if (key == "path") records.path = value;
    if (key == "linkpath") records.linkpath = value;
    if (key == "size") {
      std::uint64_t size = 0;
      // Nineteen digits stay below 10^19, which fits into 64 bits, so the loop needs no overflow
      // test.
      if (value.empty() || value.size() > 19) throw Refused{"malformed size in extended header"};
      for (char c : value) {
        if (c < '0' || c > '9') throw Refused{"malformed size in extended header"};
        size = size * 10 + static_cast<std::uint64_t>(c - '0');
      }
      records.size = size;
    }
    at += length;
  }
  return records;
}

// Empty parts are dropped: "a//b/" gives "a" and "b".
std::vector<std::string> components(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= name.size()) {
    const std::size_t slash = name.find('/', at);
    const std::size_t end = slash == std::string::npos ? name.size() : slash;
    if (end > at) parts.emplace_back(name.substr(at, end - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : "/") + parts[i];
  return text;
}

// A relative name without "..", as tar unpacks it below the top folder; empty for the top
// folder itself, which tar leaves out.
std::string strippedName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName || name.find('\0') != std::string::npos) {
    throw Refused{"malformed member name"};
  }
  if (name[0] == '/') throw Refused{"absolute member name " + name};
  const std::vector<std::string> parts = components(name);
  std::vector<std::string> kept;
  // "app/bin/x" becomes "bin/x", "./lib/./y" becomes "lib/y", and "./" becomes empty. A ".." is
  // refused in any position, the dropped first part included.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "..") throw Refused{"member name with '..': " + name};
    // tar drops the first part as written, "." included; later "." parts name nothing.
    if (i > 0 && parts[i] != ".") kept.push_back(parts[i]);
  }
  return join(kept, 0, kept.size());
}

// Every member name, link target and symbolic link stays inside the folder, and nothing is
// unpacked through a symbolic link of the archive itself (where names could no longer be
// judged by their text).
void checkLinks(const std::vector<ArchiveMember>& members) {
  std::set<std::string> symbolicLinks, files;
  // All symbolic links are collected before any check, so a member below a link is refused even
  // when the link comes later. `files` grows in archive order instead, so a hard link must follow
  // the file it names.
  for (const ArchiveMember& member : members) {
    if (member.kind == ArchiveMember::Kind::SymbolicLink) symbolicLinks.insert(member.name);
  }
  const auto throughLink = [&](const std::vector<std::string>& parts, std::size_t count) {
    // Only the parent folders are tried: for "a/b/c" these are "a" and "a/b", not the member
    // itself.
    for (std::size_t i = 1; i < count; ++i) {
      if (symbolicLinks.count(join(parts, 0, i))) return true;
    }
    return false;
  };
  for (const ArchiveMember& member : members) {
    const std::vector<std::string> parts = components(member.name);
    if (throughLink(parts, parts.size())) {
      throw Refused{"member inside a symbolic link: " + member.name};
    }
    if (member.kind == ArchiveMember::Kind::HardLink) {
      if (!files.count(member.link)) {
        throw Refused{"hard link to no earlier file of the archive: " + member.name};
      }
    }
    if (member.kind == ArchiveMember::Kind::File || member.kind == ArchiveMember::Kind::HardLink) {
      files.insert(member.name);
    }
    if (member.kind != ArchiveMember::Kind::SymbolicLink) continue;
    if (member.link.empty() || member.link[0] == '/') {
      throw Refused{"symbolic link out of the installation: " + member.name};
    }
    // The target is followed from the link's own folder. For "lib/x" pointing to "../bin/y" the
    // path goes from "lib" to the top folder, then "bin", then "bin/y"; "../../y" is refused at
    // its second "..".
    std::vector<std::string> resolved(parts.begin(), parts.end() - 1);
    for (const std::string& part : components(member.link)) {
      // Going on from a link (with "..", "." or a name) leaves what the text tells.
      if (!resolved.empty() && symbolicLinks.count(join(resolved, 0, resolved.size()))) {
        throw Refused{"symbolic link through another link: " + member.name};
      }
      if (part == ".") continue;
      if (part == "..") {
        if (resolved.empty())
          throw Refused{"symbolic link out of the installation: " + member.name};
        resolved.pop_back();
        continue;
      }
      resolved.push_back(part);
    }
  }
}

std::vector<ArchiveMember> readMembers(Reader& reader) {
  std::vector<ArchiveMember> members;
  // These hold what extension headers said about the next ordinary member, and are cleared once it
  // has taken them.
  std::optional<std::string> longName, longLink;
  PaxRecords pax;
  while (!reader.atEnd()) {
    Block block;
    reader.read(block.data(), block.size());
    // The first block of zero bytes ends the reading; what follows it is not looked at.
    if (std::all_of(block.begin(), block.end(), [](unsigned char b) { return b == 0; })) break;
    if (!checksumMatches(block)) throw Refused{"header checksum mismatch: not a tar archive"};
    const char type = static_cast<char>(block[156]);
    std::uint64_t size = number(block, 124, 12);

    if (type == 'L' || type == 'K' || type == 'x' || type == 'g') {
      const std::string text = reader.readText(size);
      // The stored text may carry a closing zero byte, so it is cut at the first one.
      if (type == 'L') longName = text.substr(0, strnlen(text.c_str(), text.size()));
      if (type == 'K') longLink = text.substr(0, strnlen(text.c_str(), text.size()));
      if (type == 'x') pax = parsePax(text, false);
      if (type == 'g') parsePax(text, true);
      continue;
    }

    std::string name = field(block, 0, 100);
    // POSIX ustar keeps the front of long names in a prefix field; GNU's format has none.
    if (std::memcmp(block.data() + 257, "ustar\0", 6) == 0) {
      const std::string prefix = field(block, 345, 155);
      if (!prefix.empty()) name = prefix + "/" + name;
    }
    std::string link = field(block, 157, 100);
    if (longName) name = *longName;
    if (longLink) link = *longLink;
    // Extended header records come last and so take precedence over GNU long names, which in turn
    // replace the header's own fields.
    if (pax.path) name = *pax.path;
    if (pax.linkpath) link = *pax.linkpath;
    // Must be settled before the data is skipped: with a wrong size the next header would be
    // sought in the wrong place.
    if (pax.size) size = *pax.size;
    longName.reset();
    longLink.reset();
    pax = {};

    ArchiveMember member;
    switch (type) {
      case '0':
      case '\0':
      case '7':
        member.kind = ArchiveMember::Kind::File;
        break;
      case '1':
        member.kind = ArchiveMember::Kind::HardLink;
        break;
      case '2':
        member.kind = ArchiveMember::Kind::SymbolicLink;
        break;
      case '5':
        member.kind = ArchiveMember::Kind::Folder;
        break;
      case '3':
      case '4':
        throw Refused{"device node " + name};
      case '6':
        throw Refused{"FIFO " + name};
      default:
        throw Refused{std::string("unsupported member type '") + type + "': " + name};
    }
    // Only files carry data: any other size would be read differently by different readers.
    if (member.kind != ArchiveMember::Kind::File && size != 0) {
      throw Refused{"member with unexpected data: " + name};
    }
    reader.skip(size);
    member.name = strippedName(name);
    member.size = size;
    // A hard link names another member, so its target is stripped in the same way and can be
    // compared with member names. A symbolic link's target is kept as written, since it is
    // relative to the link's folder.
    if (member.kind == ArchiveMember::Kind::HardLink) {
      member.link = strippedName(link);
    } else if (member.kind == ArchiveMember::Kind::SymbolicLink) {
      if (link.size() > kMaxName || link.find('\0') != std::string::npos) {
        throw Refused{"malformed link target: " + name};
      }
      member.link = link;
    }
    // The top folder and other one-part names are left out by tar.
    if (!member.name.empty()) members.push_back(std::move(member));
  }
  // Extension headers with no member after them mean that the archive was cut off or is malformed.
  if (longName || longLink || pax.path || pax.linkpath || pax.size) {
    throw Refused{"archive ends inside a member's headers"};
  }
  return members;
}

}  // namespace

std::optional<std::vector<ArchiveMember>> inspectArchive(int descriptor, std::string* problem) {
  struct stat info {};
  // The size from fstat bounds all reading, and that is meaningful only for a regular file.
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (problem) *problem = "archive unreadable";
    return std::nullopt;
  }
  try {
    Reader reader(descriptor, static_cast<std::uint64_t>(info.st_size));
    std::vector<ArchiveMember> members = readMembers(reader);
    // Also the case when every member has a one-part name, as nothing is left of it after
    // stripping.
    if (members.empty()) throw Refused{"archive installs nothing"};
    checkLinks(members);
    return members;
  } catch (const Refused& refused) {
    if (problem) *problem = refused.problem;
    return std::nullopt;
  }
}

}  // namespace tindrel
