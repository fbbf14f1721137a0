// libFuzzer entry point: one client call handed straight to the request handler, no sockets.
// Input: "<call>\n<X-Authorization>\n<body>". An authorization line of "@" stands for a valid
// session ticket, so the calls behind the ticket check are reached too.
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "connection_pool.h"
#include "json_text.h"
#include "request_handler.h"

namespace {

struct FuzzBackend {
  std::unique_ptr<backend::ConnectionPool> pool;
  std::unique_ptr<backend::RequestHandler> handler;
  std::string ticket;

  FuzzBackend() {
    spdlog::set_level(spdlog::level::off);
    std::string directory = (std::filesystem::temp_directory_path() / "backend-fuzz-XXXXXX").string();
    if (!mkdtemp(directory.data())) abort();
    pool = std::make_unique<backend::ConnectionPool>(directory + "/fuzz.sqlite");
    handler = std::make_unique<backend::RequestHandler>(*pool, backend::HandlerOptions{.accept_dev_identities = true});
    const backend::ApiResponse login =
        handler->Handle({"LoginWithCustomID", R"({"CustomId":"fuzz","CreateAccount":true})", ""});
    ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"];
  }
};

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

// The quick reader and writer must agree with the library on every text, valid or not.
void CheckJsonTextAgreesWithTheLibrary(std::string_view text) {
  const nlohmann::json quick = backend::JsonText::Parse(text);
  const nlohmann::json library = nlohmann::json::parse(text, nullptr, false);
  if (quick.is_discarded() != library.is_discarded()) abort();
  if (library.is_discarded()) return;
  if (quick != library) abort();
  if (backend::JsonText::Dump(quick) != library.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzBackend backend;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  backend::ApiRequest request;
  request.call = std::string(NextLine(rest));
  const std::string_view authorization = NextLine(rest);
  request.authorization = authorization == "@" ? backend.ticket : std::string(authorization);
  request.body = std::string(rest);
  CheckJsonTextAgreesWithTheLibrary(request.body);

  const backend::ApiResponse response = backend.handler->Handle(request);
  // Every answer, good or bad, is one JSON object in the service's shape.
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object() || answer.value("code", 0) != response.status) abort();
  if (response.status != 200 && !answer.contains("errorCode")) abort();
  if (response.status >= 500) abort();  // bad input must never look like a server fault
  return 0;
}
