/*
 * Ties a new response to the request it answers.
 */
#include "engine/HttpResponse.h"

#include "engine/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {}

} // namespace engine
