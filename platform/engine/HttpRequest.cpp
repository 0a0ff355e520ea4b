/*
 * Creates requests through the shared createWith helper and reports their method name as "GET".
 */
#include "engine/HttpRequest.h"

#include "engine/Create.h"

namespace engine {

HttpRequest* HttpRequest::create()
{
    return createWith<HttpRequest>([](HttpRequest*) { return true; });
}

const char* HttpRequest::getMethodName() const
{
    switch (type_) {
    case Type::GET: return "GET";
    }
    return "GET";
}

} // namespace engine
