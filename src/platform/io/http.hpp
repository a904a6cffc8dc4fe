#pragma once
// HTTP(S) client on a worker thread (libcurl). A request returns its id at once; the reply
// arrives later as an asynchronous rt::AsyncType::http event whose map holds
//   "id"          the request id
//   "status"      0 when an answer came (whatever its HTTP status), negative on failure
//                 (refused, timed out, unreachable)
//   "http_status" the HTTP status code (0 when none came)
//   "result"      the answer's body (empty on failure)
//   "url"         the requested URL

#include <string>

namespace io {

int http_get(const std::string& url, double timeout_seconds = 10);
int http_post(const std::string& url, const std::string& body, double timeout_seconds = 10);
// Waits for every request in flight (tests, and the app on quit).
void http_wait_all(double max_seconds);

}  // namespace io
