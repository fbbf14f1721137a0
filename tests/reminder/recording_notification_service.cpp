// A notification service of the tests' own: it owns org.freedesktop.Notifications on the
// session bus, answers Notify, and writes one JSON line per call to the file it is given.
// It creates FILE.ready once it owns the name, and ends on SIGTERM.
#include <dbus/dbus.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The handler only sets this flag, which is all a signal handler may safely do here; the main loop
// looks at it between waits of at most 100 ms.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void OnTerm(int) { g_stop = 1; }

// Takes one argument and moves on even when it is not a string, so that the arguments after it
// stay in step. The text belongs to the message; the returned string is a copy.
std::string NextString(DBusMessageIter& iter) {
  const char* value = "";
  if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&iter, &value);
  dbus_message_iter_next(&iter);
  return value;
}

void Reply(DBusConnection* connection, DBusMessage* call, int type, const void* value) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  if (type != DBUS_TYPE_INVALID) dbus_message_append_args(reply, type, value, DBUS_TYPE_INVALID);
  // Sending queues the reply; the read_write call in the main loop writes out what is still
  // waiting.
  dbus_connection_send(connection, reply, nullptr);
  dbus_message_unref(reply);
}

// Reads the Notify arguments in their fixed order, application, replaced id, icon, summary, body,
// and leaves the rest unread. The order of the calls below is therefore the protocol's and cannot
// be changed.
void RecordNotify(DBusConnection* connection, DBusMessage* call, const std::string& recordFile, dbus_uint32_t& nextId) {
  DBusMessageIter iter;
  dbus_message_iter_init(call, &iter);
  nlohmann::json record;
  record["app"] = NextString(iter);
  dbus_message_iter_next(&iter);  // replaces_id
  record["icon"] = NextString(iter);
  record["summary"] = NextString(iter);
  record["body"] = NextString(iter);
  // Wall-clock time, because the test compares it with the time it read in its own process.
  record["atMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // The temporary stream closes at the end of the statement, so the line is in the file before the
  // reply is sent.
  std::ofstream(recordFile, std::ios::app) << record.dump() << "\n";
  // Ids count up from 1, as 0 is not a valid notification id.
  const dbus_uint32_t id = nextId++;
  Reply(connection, call, DBUS_TYPE_UINT32, &id);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: recording_notification_service RECORD_FILE\n");
    return 2;
  }
  const std::string recordFile = argv[1];
  std::signal(SIGTERM, OnTerm);
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_bus_get(DBUS_BUS_SESSION, &error);
  if (!connection) {
    std::fprintf(stderr, "no session bus: %s\n", error.message);
    return 1;
  }
  // libdbus would otherwise end the process by itself when the bus goes away; here the loop ends
  // instead, as read_write returns false.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  // Without queueing, a name already owned by another service is an error at once rather than a
  // silent wait.
  if (dbus_bus_request_name(connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    std::fprintf(stderr, "could not own the name\n");
    return 1;
  }
  // Written only after the name is owned, since the test starts the game as soon as it sees this
  // line.
  std::ofstream(recordFile + ".ready") << "ready\n";
  dbus_uint32_t nextId = 1;
  while (!g_stop && dbus_connection_read_write(connection, 100)) {
    // One read can bring in several messages, so the queue is emptied before waiting again.
    while (DBusMessage* message = dbus_connection_pop_message(connection)) {
      if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
        RecordNotify(connection, message, recordFile, nextId);
      } else if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "GetCapabilities")) {
        DBusMessage* reply = dbus_message_new_method_return(message);
        const char* capabilities[] = {"body"};
        const char** list = capabilities;
        // libdbus takes an array as the address of a pointer to its elements, followed by their
        // number.
        dbus_message_append_args(reply, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &list, 1, DBUS_TYPE_INVALID);
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
      }
      dbus_message_unref(message);
    }
  }
  dbus_connection_unref(connection);
  return 0;
}
