/*
 * Runs the server as a separate process, so its reaction to signals, its exit status, its log and
 * the database it leaves behind can be checked from outside. A test starts a server on a database
 * in the fixture's temporary directory, talks to it through a client, signals it and waits for it
 * to end. The directory belongs to the fixture and outlives the servers, which lets a second
 * process open what the first one wrote.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "backend_client.h"
#include "backend_process.h"
#include "in_process_backend.h"

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  std::string Database() const { return (directory_.Path() / "backend.sqlite").string(); }

  TemporaryDirectory directory_;
};

TEST_F(ProcessTest, AcknowledgedDataSurvivesSigkillAndRestart) {
  std::string playfab_id;
  long acknowledged = -1;
  {
    BackendProcess server(Database());
    BackendClient client(server.Port());
    const Session session = client.LoginCustom("survivor");
    ASSERT_FALSE(session.ticket.empty());
    ASSERT_EQ(client.Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "phone"}}, session.ticket).status, 200);
    playfab_id = session.playfab_id;

    // Keep writing while the process is killed; every answered write must still be there after the restart.
    std::atomic<long> last_answered{-1};
    // Shared between the test thread and the writer, hence atomic.
    std::atomic<bool> stop{false};
    // The writer has a client of its own and sends one request at a time. It records a counter
    // only after a 200, so last_answered never runs ahead of what the server acknowledged.
    std::thread writer([&] {
      BackendClient writer_client(server.Port());
      for (long counter = 0; !stop && counter < 100000; ++counter) {
        const CallResult result = writer_client.Call(
            "UpdateUserData", {{"Data", {{"Counter", std::to_string(counter)}, {"Fixed", "kept"}}}}, session.ticket);
        if (result.status != 200) break;
        last_answered = counter;
      }
    });
    while (last_answered < 20) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // At least 21 writes, counters 0 to 20, have been answered by now, and the writer is still
    // running when the signal goes out.
    server.Signal(SIGKILL);
    const int status = server.Wait(5000);
    // Stop and join come before the assertion: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable terminates the whole program. The join also makes
    // last_answered final before it is read.
    stop = true;
    writer.join();
    ASSERT_TRUE(WIFSIGNALED(status));
    acknowledged = last_answered;
  }

  BackendProcess restarted(Database());
  BackendClient client(restarted.Port());
  const Session session = client.LoginCustom("survivor", false);
  ASSERT_EQ(session.playfab_id, playfab_id);
  nlohmann::json data = client.Call("GetUserData", nlohmann::json::object(), session.ticket).Data().at("Data");
  EXPECT_EQ(data["Fixed"]["Value"], "kept");
  const long stored = std::stol(data["Counter"]["Value"].get<std::string>());
  // The write in flight at the kill may or may not have landed.
  EXPECT_GE(stored, acknowledged);
  // With one request at a time, at most one is unanswered at the kill. If 57 was the last one
  // answered, 58 may be stored, but 59 was never sent.
  EXPECT_LE(stored, acknowledged + 1);
  const CallResult by_device = client.Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "phone"}});
  EXPECT_EQ(by_device.Data().at("PlayFabId"), playfab_id);
}

TEST_F(ProcessTest, SigtermAndSigintStopTheServerCleanly) {
  // Both rounds use the same database file, so the second server starts on what the first left at
  // its shutdown.
  for (int signal_number : {SIGTERM, SIGINT}) {
    BackendProcess server(Database());
    BackendClient client(server.Port());
    ASSERT_FALSE(client.LoginCustom("p").ticket.empty());
    server.Signal(signal_number);
    const int status = server.Wait(5000);
    ASSERT_NE(status, -1) << "still running after signal " << signal_number;
    // Tells a normal exit from a death by the signal itself, which would make the exit status
    // meaningless.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(server.Output().find("stopped"), std::string::npos);
  }
}

TEST_F(ProcessTest, LogsOneLinePerRequestWithoutSecrets) {
  BackendProcess server(Database(), {"--dev-identities"});
  BackendClient client(server.Port());
  const CallResult login = client.Call("LoginWithFacebook", {{"AccessToken", "dev-fb:private-fb-id"}, {"CreateAccount", true}});
  ASSERT_EQ(login.status, 200) << login.body;
  const std::string ticket = login.Data().at("SessionTicket");
  ASSERT_EQ(client.Call("UpdateUserData", {{"Data", {{"SecretKey", "secret-value"}}}}, ticket).status, 200);
  ASSERT_EQ(client.Call("LinkGoogleAccount", {{"ServerAuthCode", "dev-google:private-code"}}, ticket).status, 200);
  // The malformed body must give the "GetUserData 400" line below without its text being copied
  // into the log.
  client.Send("GetUserData", "{broken", ticket);

  server.Signal(SIGTERM);
  // The log is read only after the process has ended, so the lines of all four requests can be
  // expected in it.
  ASSERT_NE(server.Wait(5000), -1);
  const std::string& log = server.Output();
  for (const std::string& secret : {ticket, std::string("private-fb-id"), std::string("private-code"),
                                    std::string("secret-value"), std::string("SecretKey"), std::string("{broken")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
  for (const char* line : {"LoginWithFacebook 200", "UpdateUserData 200", "LinkGoogleAccount 200", "GetUserData 400"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " missing from:\n" << log;
  }
}

}  // namespace
