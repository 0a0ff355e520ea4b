/*
 * Prints a record as text: call f with arguments a and b and result ok gives f("a", "b") -> ok.
 */
#include "sdk/testing/CallRecord.h"

namespace sdk::testing {

std::ostream& operator<<(std::ostream& out, const CallRecord& record)
{
    out << record.call << "(";
    for (size_t i = 0; i < record.args.size(); ++i) out << (i ? ", \"" : "\"") << record.args[i] << '"';
    return out << ") -> " << record.result;
}

} // namespace sdk::testing
