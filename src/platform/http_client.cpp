/*
 * Runs HTTP requests through libcurl on one worker thread and brings each answer back through the
 * engine's main-thread queue. Send files the callback under an id and gives the worker a Transfer;
 * the worker's loop configures it, drives it and calls its deliver function, which posts the
 * answer with that id. The callback itself stays behind in MainState. Between the threads, mutex_
 * guards incoming_ and stopping_, while active_ belongs to the worker until it has been joined.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/engine.h"

namespace platform {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  // Clients created at the same time wait here for one initialisation. If it throws, the flag
  // stays unset and the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
  });
}

// Curl keeps raw pointers to this object and its error buffer while a transfer runs, so it lives
// behind a unique_ptr and its address stays fixed.
struct Transfer {
  HttpRequest request;
  std::function<void(HttpResponse)> deliver;  // posts to the main thread
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // Curl does not copy the header list, so it has to live as long as the transfer.
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Curl may deliver a body in many pieces. Checking before appending keeps the body within the
  // limit: with a limit of 10, 8 bytes held and 3 arriving, the transfer stops at 8.
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

}  // namespace

class HttpClient::Worker {
 public:
  explicit Worker(HttpClientOptions options) : options_(options) {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not create a transfer set");
    thread_ = std::thread([this] { Run(); });
  }

  // The order matters: the thread is joined before active_ is touched, handles leave the set
  // before their transfers are destroyed, and the set goes last. Unfinished transfers are dropped
  // without calling deliver.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // Ends the worker's poll at once; without it the join could wait up to a second.
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    incoming_.clear();
    curl_multi_cleanup(multi_);
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    // Unlike the other calls on the set, this one may be made while the worker is using it.
    curl_multi_wakeup(multi_);
  }

 private:
  bool Configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary answer with its 3xx status.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which would not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.request.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the
      // body would end at its first zero byte.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.request.body.c_str());
    } else if (t.request.method != "GET") {
      // GET is curl's default and needs no option; other names replace just the method word.
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
    }
    // No "Expect: 100-continue" round trip for small bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : t.request.headers) {
      const std::string line = name + ": " + value;
      t.headers = curl_slist_append(t.headers, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return true;
  }

  // A status such as 404 or 500 still counts as answered, because only transport failures take the
  // other branches.
  void Finish(Transfer& t, CURLcode result) {
    HttpResponse response;
    if (result == CURLE_OK) {
      response.answered = true;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
      // tooLarge is checked ahead of curl's own text, which would mention only a write error.
      response.body = std::move(t.body);
    } else if (t.tooLarge) {
      response.transportError = "answer larger than " + std::to_string(t.maxBytes) + " bytes";
    } else {
      response.transportError = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    }
    t.deliver(std::move(response));
  }

  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Taking the whole batch in one swap keeps the lock short, so Add never waits for network
        // work.
        fresh.swap(incoming_);
      }
      for (auto& t : fresh) {
        if (!Configure(*t)) {
          // Delivered like any other failure, so the sender's callback still gets an answer.
          HttpResponse failed;
          failed.transportError = "could not create a transfer";
          t->deliver(std::move(failed));
          continue;
        }
        CURL* easy = t->easy;
        curl_multi_add_handle(multi_, easy);
        active_.emplace(easy, std::move(t));
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The handle and result are copied first because removing the handle makes the message
        // invalid.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        auto found = active_.find(easy);
        if (found == active_.end()) continue;
        // Taking ownership keeps the transfer alive through Finish; its destructor then cleans up
        // the handle, already out of the set.
        std::unique_ptr<Transfer> done = std::move(found->second);
        active_.erase(found);
        Finish(*done, result);
      }
      int ignored = 0;
      // Sleeps until there is socket activity, a curl timeout or a wakeup, for at most one second.
      curl_multi_poll(multi_, nullptr, 0, 1000, &ignored);
    }
  }

  HttpClientOptions options_;
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  bool stopping_ = false;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
};

HttpClient::HttpClient(HttpClientOptions options)
    : mainState_(std::make_shared<MainState>()),
      maxResponseBytes_(options.maxResponseBytes),
      worker_(std::make_unique<Worker>(options)) {}

// Worker is complete only here, as the unique_ptr needs. Being the last member, worker_ is
// destroyed first, so the thread has ended before mainState_ goes; answers still queued then find
// no state.
HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request, Callback onDone) {
  std::weak_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().mainThreadQueue();
  std::weak_ptr<MainState> state = mainState_;
  // Ids count up and are not reused, so an answer cannot reach another request's callback.
  const std::uint64_t id = mainState_->nextId++;
  mainState_->callbacks.emplace(id, std::move(onDone));

  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->maxBytes = maxResponseBytes_;
  // Runs on the worker. The callback runs on the main thread, and only while both the engine
  // that sent the request and this client still exist.
  transfer->deliver = [queue, state, id](HttpResponse response) {
    auto target = queue.lock();
    // With the engine gone the answer is dropped, and its callback stays counted by InFlight until
    // the client is destroyed.
    if (!target) return;
    target->Post([state, id, response = std::move(response)]() mutable {
      auto live = state.lock();
      if (!live) return;
      auto found = live->callbacks.find(id);
      if (found == live->callbacks.end()) return;
      Callback callback = std::move(found->second);
      // Erased before the call, so InFlight no longer counts this request and the callback may
      // itself call Send.
      live->callbacks.erase(found);
      if (callback) callback(std::move(response));
    });
  };
  worker_->Add(std::move(transfer));
}

}  // namespace platform
