#pragma once
// The owning list in which gateways return their records: destroying it (or clear()) frees
// every item; taking an item out without freeing it is an explicit release() of its pointer.
#include <memory>
#include <vector>

template <class T>
using TObjList = std::vector<std::unique_ptr<T>>;
