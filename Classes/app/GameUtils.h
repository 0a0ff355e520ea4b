#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// Small helpers of the game: texts and lists. Stateless; the instance exists only to be reached
// like the other services.
class GameUtils {
public:
    // The one instance, created on first use and never destroyed.
    static GameUtils* getInstance();

    // The pieces of `text` between occurrences of `delimiter`, empty pieces kept: "a;b;;c"
    // gives four pieces, "a;" two, "" one empty piece. An empty delimiter gives the whole text
    // as one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    // `format` with its one "%s" filled with `value` (asset paths built from names).
    static std::string fill(const char* format, const std::string& value);
    // Whether `list` (a container or an array) holds an element equal to `item`.
    template <class List, class Item> static bool contains(const List& list, const Item& item)
    {
        return std::find(std::begin(list), std::end(list), item) != std::end(list);
    }

private:
    GameUtils() = default;
};
