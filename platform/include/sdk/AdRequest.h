#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

// What an ad load asks for: targeting hints the stand-in keeps as given (nothing is checked or
// sent).
struct AdRequest {
    enum class Gender { UNKNOWN, MALE, FEMALE };
    enum class ChildDirectedTreatment { UNSPECIFIED, TAGGED, NOT_TAGGED };
    // A calendar date; 0 in every field means not given.
    struct Birthday {
        int day = 0;
        int month = 0;
        int year = 0;
    };

    std::vector<std::string> testDeviceIds;
    std::vector<std::string> keywords;
    // Name -> value pairs in the order added.
    std::vector<std::pair<std::string, std::string>> extras;
    Birthday birthday;
    Gender gender = Gender::UNKNOWN;
    ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::UNSPECIFIED;
};

} // namespace sdk::ads
