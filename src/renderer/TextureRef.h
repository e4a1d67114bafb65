#pragma once

#include <utility>

#include "renderer/Texture.h"

// A texture kept beyond the frame in which a cache handed it out: one reference of its own,
// so the cache may evict the texture meanwhile without deleting it under the holder.
class TextureRef {
 public:
  TextureRef() = default;
  // Shares a texture that someone else (a cache) holds.
  explicit TextureRef(Texture* texture) : texture_(texture) {
    if (texture_) texture_->AddRef();
  }
  // Takes over the creator's reference of a texture made with new.
  static TextureRef Adopt(Texture* texture) {
    TextureRef ref;
    ref.texture_ = texture;
    return ref;
  }
  TextureRef(const TextureRef& other) : TextureRef(other.texture_) {}
  TextureRef(TextureRef&& other) noexcept : texture_(std::exchange(other.texture_, nullptr)) {}
  TextureRef& operator=(TextureRef other) noexcept {
    std::swap(texture_, other.texture_);
    return *this;
  }
  ~TextureRef() {
    if (texture_) texture_->Release();
  }

  Texture* Get() const { return texture_; }
  Texture* operator->() const { return texture_; }
  explicit operator bool() const { return texture_ != nullptr; }

 private:
  Texture* texture_ = nullptr;
};
