/*
 * Reads the process's user ids and looks accounts up with the reentrant getpwuid_r, retrying with
 * a larger buffer when needed.
 */
#include "users/UserAccounts.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform::users {

uid_t effectiveUserId() { return ::geteuid(); }

uid_t realUserId() { return ::getuid(); }

std::optional<UserAccount> userAccount(uid_t user) {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
    // An entry longer than the suggested size: again with room for it.
    if (error == ERANGE && buffer.size() < (size_t{1} << 20)) {
      // From 16384 bytes, six doublings reach the 1 MiB limit; a further ERANGE gives no account.
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // An unknown user is reported as error 0 with a null found.
    if (error != 0 || found == nullptr) return std::nullopt;
    // The entry's strings point into buffer, so they are copied out here.
    return UserAccount{entry.pw_name, entry.pw_gid, entry.pw_dir != nullptr ? entry.pw_dir : ""};
  }
}

}  // namespace platform::users
