// The user the program runs as, and accounts looked up in the user database.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform::users {

// Whose rights the program has (0: the administrator's), and who started it.
uid_t effectiveUserId();
uid_t realUserId();

struct UserAccount {
  std::string name;
  gid_t group = 0;  // the primary group
  std::string home;
};

// The account of `user`; empty when the database has none (or cannot be read).
std::optional<UserAccount> userAccount(uid_t user);

}  // namespace platform::users
