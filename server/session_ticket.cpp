/*
 * Draws 32 random bytes as 64 upper-case hex digits.
 */
#include "session_ticket.h"

#include "secure_random.h"

namespace backend {

SessionTicket SessionTicket::Create() { return SessionTicket(SecureRandom::Hex(32, true)); }

}  // namespace backend
