/*
 * Talks to the desktop notification service over D-Bus, either to ask whether it can be reached or
 * to show one message. Each public call that needs the bus opens its own private connection, sends
 * its requests, waits for the replies and closes the connection on return. Connections, messages
 * and errors sit in small owning wrappers, so early returns release them. Failures travel as a
 * false or null result with the reason in `why`, and texts pass through ValidUtf8 before they
 * enter a message.
 */
#include "platform/notifications/freedesktop_notifications.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <memory>

namespace platform {

namespace {

// Limits the wait for each reply sent through Call, which blocks the calling thread until then.
constexpr int kCallTimeoutMs = 5000;
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";

// libdbus wants a private connection closed before its last reference is dropped, so the order of
// these two calls matters.
struct ConnectionCloser {
  void operator()(DBusConnection* connection) const {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
struct MessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Pairs the initialising and freeing that libdbus asks for around a DBusError. It can't be copied,
// since two copies would free the same message.
class Error {
 public:
  Error() { dbus_error_init(&error_); }
  ~Error() { dbus_error_free(&error_); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  DBusError* get() { return &error_; }
  bool IsSet() const { return dbus_error_is_set(&error_); }
  std::string Text() const { return error_.message ? error_.message : "unknown error"; }

 private:
  DBusError error_;
};

// A private connection, so closing it never disturbs anyone else's; losing it must not end
// the program, which libdbus would otherwise do.
Connection Connect(std::string& why) {
  Error error;
  DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, error.get());
  if (!connection) {
    why = "no session bus: " + error.Text();
    return nullptr;
  }
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  return Connection(connection);
}

// The request stays the caller's; the reply belongs to the returned wrapper. A timeout, a lost
// connection and an error reply from the other side all give null, with the error text in `why`.
Message Call(DBusConnection* connection, DBusMessage* request, std::string& why) {
  Error error;
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, request, kCallTimeoutMs, error.get());
  if (!reply) why = error.Text();
  return Message(reply);
}

bool HasOwner(DBusConnection* connection, std::string& why) {
  Error error;
  const bool owned = dbus_bus_name_has_owner(connection, FreedesktopNotifications::kServiceName, error.get());
  // The query also gives false when it fails, so the error has to be looked at to tell a failure
  // from a name without an owner.
  if (error.IsSet()) why = error.Text();
  return owned;
}

// Asks the bus for the names it can start on demand, since a notification service may be installed
// without running yet. A malformed reply counts as no.
bool Activatable(DBusConnection* connection, std::string& why) {
  Message request(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                               "ListActivatableNames"));
  if (!request) return false;
  Message reply = Call(connection, request.get(), why);
  if (!reply) return false;
  DBusMessageIter top, names;
  if (!dbus_message_iter_init(reply.get(), &top) || dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_ARRAY)
    return false;
  dbus_message_iter_recurse(&top, &names);
  // Past the last element the iterator reports an invalid type, which ends the loop.
  for (; dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING; dbus_message_iter_next(&names)) {
    const char* name = nullptr;
    dbus_message_iter_get_basic(&names, &name);
    if (name && std::string(name) == FreedesktopNotifications::kServiceName) return true;
  }
  return false;
}

// libdbus takes the address of the char pointer, not the pointer itself, and copies the text into
// the message. False means it ran out of memory.
bool AppendString(DBusMessageIter& iter, const std::string& text) {
  const char* value = text.c_str();
  return dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &value);
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
Message NotifyRequest(const std::string& title, const std::string& message) {
  Message request(dbus_message_new_method_call(FreedesktopNotifications::kServiceName, kObjectPath,
                                               FreedesktopNotifications::kServiceName, "Notify"));
  if (!request) return nullptr;
  DBusMessageIter args, actions, hints, entry, variant;
  dbus_message_iter_init_append(request.get(), &args);
  // Zero asks for a new notification instead of replacing one, and the timeout of -1 leaves the
  // display time to the service.
  const dbus_uint32_t replacesId = 0;
  const dbus_int32_t expireTimeout = -1;
  // Arguments must be appended in the order of the signature above. The chain of && stops at the
  // first failure, so nothing is appended after it.
  bool ok = AppendString(args, FreedesktopNotifications::kAppName) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
            AppendString(args, FreedesktopNotifications::kIconName) &&
            AppendString(args, FreedesktopNotifications::ValidUtf8(title)) &&
            AppendString(args, FreedesktopNotifications::ValidUtf8(message));
  // No actions are offered, but the empty array must still be present for the signature to match.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  // The hints form a dictionary with one entry, whose string value is wrapped in a variant.
  // Containers are closed from the inside out.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
       AppendString(entry, "desktop-entry") &&
       dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) &&
       AppendString(variant, "brimvale") && dbus_message_iter_close_container(&entry, &variant) &&
       dbus_message_iter_close_container(&hints, &entry) && dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);
  return ok ? std::move(request) : nullptr;
}

}  // namespace

bool FreedesktopNotifications::ServiceAnswers(std::string& why) {
  Connection connection = Connect(why);
  if (!connection) return false;
  // The list of startable names is fetched only if nobody owns the name now. `why` may hold text
  // from the first query even when the second succeeds, so it counts only on a false result.
  if (HasOwner(connection.get(), why) || Activatable(connection.get(), why)) return true;
  if (why.empty()) why = std::string("nothing on the session bus provides ") + kServiceName;
  return false;
}

bool FreedesktopNotifications::Show(const std::string& title, const std::string& message, std::string& why) {
  Connection connection = Connect(why);
  if (!connection) return false;
  Message request = NotifyRequest(title, message);
  if (!request) {
    why = "out of memory building the notification";
    return false;
  }
  // True means that the service replied without an error, not that anyone has seen the message.
  return Call(connection.get(), request.get(), why) != nullptr;
}

// Copies valid sequences whole and puts one replacement character for each byte that starts none.
// After a bad byte it moves on by one only, so a valid character right behind it survives: the
// cut-off pair E2 82 at the end gives two replacements.
std::string FreedesktopNotifications::ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    // The top bits of the lead byte give the length: C3 gives 2, E2 gives 3 and F0 gives 4. A
    // continuation byte in lead position gives 0 and is invalid.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= size;
    std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (bytes[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either, nor is NUL
    // (a C string would end there).
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) && code != 0;
    if (valid) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += 1;
    }
  }
  return out;
}

}  // namespace platform
