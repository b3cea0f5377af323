#pragma once
// Base of the items the install description's lists hold, and the list that owns and copies them.

#include <memory>
#include <vector>

class TOptionItem {
public:
  virtual ~TOptionItem() = default;
  virtual std::unique_ptr<TOptionItem> Copy() const = 0;
};

template <class T>
class TOptionList {
public:
  TOptionList() = default;
  TOptionList(const TOptionList& other) { Assign(other); }
  TOptionList& operator=(const TOptionList& other)
  {
    if (this != &other)
      Assign(other);
    return *this;
  }
  virtual ~TOptionList() = default;

  // Replaces the items by copies of the other list's items.
  void Assign(const TOptionList& other)
  {
    fItems.clear();
    Append(other);
  }
  // Adds copies of the other list's items at the end.
  void Append(const TOptionList& other)
  {
    for (const auto& item : other.fItems)
      if (std::unique_ptr<TOptionItem> copy = item->Copy())
        fItems.emplace_back(static_cast<T*>(copy.release()));
  }
  T& Add(std::unique_ptr<T> item)
  {
    fItems.push_back(std::move(item));
    return *fItems.back();
  }
  int Count() const { return int(fItems.size()); }
  T& operator[](int index) { return *fItems.at(index); }
  const T& operator[](int index) const { return *fItems.at(index); }
  void Clear() { fItems.clear(); }

private:
  std::vector<std::unique_ptr<T>> fItems;
};
