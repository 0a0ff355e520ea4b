/*
 * Compares strictly, so equal weights give false both ways, as std::sort requires.
 */
#include "ads/ICON.h"

bool acompare(const ICON& a, const ICON& b) { return a.weight > b.weight; }
