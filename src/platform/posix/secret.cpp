// There is no key store to ask, so the secret stays in this process and the caller gets a random ticket for it.
#include "platform/secret.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace zav::platform {
namespace {

constexpr size_t kTicketSize = 16;

std::mutex vault_lock;
std::map<std::string, std::string, std::less<>> vault;

}  // namespace

std::optional<std::string> ProtectSecret(std::string_view secret) {
  std::string ticket(kTicketSize, '\0');
  if (getentropy(ticket.data(), ticket.size()) != 0) return std::nullopt;
  const std::lock_guard lock(vault_lock);
  vault.emplace(ticket, secret);
  return ticket;
}

std::optional<std::string> UnprotectSecret(std::string_view sealed) {
  const std::lock_guard lock(vault_lock);
  const auto found = vault.find(sealed);
  if (found == vault.end()) return std::nullopt;
  return found->second;
}

}  // namespace zav::platform
