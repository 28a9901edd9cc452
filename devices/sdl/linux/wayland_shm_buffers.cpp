// Shared-memory buffers through the Wayland client library SDL has already loaded, so the
// program links none of its own. Our objects live on an event queue of our own: SDL's pump
// reads the socket, and only we dispatch what concerns our buffers.
#include "devices/sdl/linux/wayland_shm_buffers.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <algorithm>
#include <cstring>

namespace devices {

// Keeps two equally large pictures in one shared mapping and shows them through Wayland requests
// made by looked-up function pointers. open() loads the library, binds the shared memory and cuts
// the mapping into two buffers; the library, queue, format and binding survive a reopening, the
// buffers do not. Each frame then goes through begin(), which picks a buffer holding the newest
// picture, and end(), which commits it and marks it busy. A release event clears that mark, but
// only when begin() dispatches the private queue.
struct WaylandShmBuffers::Library {
  void* handle = nullptr;
  wl_proxy* (*marshalFlags)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t,
                            ...) = nullptr;  // NOLINT
  int (*addListener)(wl_proxy*, void (**)(void), void*) = nullptr;
  void (*destroy)(wl_proxy*) = nullptr;
  uint32_t (*version)(wl_proxy*) = nullptr;
  void* (*createWrapper)(void*) = nullptr;
  void (*destroyWrapper)(void*) = nullptr;
  void (*setQueue)(wl_proxy*, wl_event_queue*) = nullptr;
  wl_event_queue* (*createQueue)(wl_display*) = nullptr;
  void (*destroyQueue)(wl_event_queue*) = nullptr;
  int (*roundtripQueue)(wl_display*, wl_event_queue*) = nullptr;
  int (*dispatchQueuePending)(wl_display*, wl_event_queue*) = nullptr;
  int (*flush)(wl_display*) = nullptr;
  const wl_interface* registryInterface = nullptr;
  const wl_interface* shmInterface = nullptr;
  const wl_interface* poolInterface = nullptr;
  const wl_interface* bufferInterface = nullptr;

  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }

  template <typename Symbol>
  bool find(const char* name, Symbol& symbol) {
    symbol = reinterpret_cast<Symbol>(dlsym(handle, name));
    return symbol != nullptr;
  }

  // Only the library already in the process: where SDL loaded none, there is no Wayland.
  bool load() {
    // RTLD_NOLOAD gives a handle only if the library is already loaded, and that handle counts as
    // one more reference, which the destructor gives back. A single missing symbol fails the whole
    // load, so no pointer needs a check later.
    handle = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return handle != nullptr && find("wl_proxy_marshal_flags", marshalFlags) &&
           find("wl_proxy_add_listener", addListener) && find("wl_proxy_destroy", destroy) &&
           find("wl_proxy_get_version", version) &&
           find("wl_proxy_create_wrapper", createWrapper) &&
           find("wl_proxy_wrapper_destroy", destroyWrapper) &&
           find("wl_proxy_set_queue", setQueue) && find("wl_display_create_queue", createQueue) &&
           find("wl_event_queue_destroy", destroyQueue) &&
           find("wl_display_roundtrip_queue", roundtripQueue) &&
           find("wl_display_dispatch_queue_pending", dispatchQueuePending) &&
           find("wl_display_flush", flush) && find("wl_registry_interface", registryInterface) &&
           find("wl_shm_interface", shmInterface) && find("wl_shm_pool_interface", poolInterface) &&
           find("wl_buffer_interface", bufferInterface);
  }

  wl_proxy* proxy(void* object) const { return static_cast<wl_proxy*>(object); }
  uint32_t versionOf(void* object) const { return version(proxy(object)); }
};

namespace {

// The library treats a listener as a plain array of function pointers indexed by event number, so
// the members must stay in the protocol's order: global is event 0, globalRemove is event 1.
struct RegistryListener {
  void (*global)(void*, wl_registry*, uint32_t, const char*, uint32_t);
  void (*globalRemove)(void*, wl_registry*, uint32_t);
};

struct BufferListener {
  void (*release)(void*, wl_buffer*);
};

using MarshalFlags = wl_proxy* (*)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t,
                                   ...);

// What the registry's answer binds: the compositor's shared memory.
struct Binding {
  MarshalFlags marshalFlags;
  const wl_interface* shmInterface;
  void* shm = nullptr;
};

// Runs inside the roundtrip in open(), once per global announced. The first wl_shm is bound at
// version 1 and others are passed over. A bind names its interface and version in the arguments,
// since the protocol leaves the new object's type open.
void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* binding = static_cast<Binding*>(data);
  if (binding->shm != nullptr || std::strcmp(interface, "wl_shm") != 0) return;
  const wl_interface* shm = binding->shmInterface;
  binding->shm = binding->marshalFlags(reinterpret_cast<wl_proxy*>(registry), WL_REGISTRY_BIND, shm,
                                       1, 0, name, shm->name, 1u, nullptr);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr RegistryListener TheRegistryListener{onGlobal, onGlobalRemove};

}  // namespace

// Called while our queue is dispatched, from begin() or from a roundtrip. A buffer that close()
// has already replaced matches no entry and changes nothing.
void WaylandShmBuffers::released(void* data, wl_buffer* buffer) {
  auto* self = static_cast<WaylandShmBuffers*>(data);
  for (Buffer& b : self->buffers_)
    if (b.proxy == buffer) b.busy = false;
}

WaylandShmBuffers::WaylandShmBuffers() = default;

// The queue must go while the library is still loaded: wl_ is a member, so it is unloaded only
// after this body has run.
WaylandShmBuffers::~WaylandShmBuffers() {
  close();
  if (queue_ != nullptr) wl_->destroyQueue(queue_);
  if (format_ != nullptr) SDL_FreeFormat(format_);
}

bool WaylandShmBuffers::open(SDL_Window* window, int width, int height, int scale,
                             std::string& error) {
  // Comes before every check, so any failure below leaves isOpen() false and begin() returning
  // null.
  close();
  if (width <= 0 || height <= 0) {
    error = "the window has no pixels";
    return false;
  }
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the structure the caller was built with, so it
  // must be set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) {
    error = "not a Wayland window";
    return false;
  }
  if (wl_ == nullptr) {
    auto library = std::make_unique<Library>();
    if (!library->load()) {
      error = "the Wayland client library has not the calls needed";
      return false;
    }
    wl_ = std::move(library);
  }
  window_ = window;
  display_ = info.info.wl.display;
  surface_ = info.info.wl.surface;
  if (format_ == nullptr) format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
  if (queue_ == nullptr) queue_ = wl_->createQueue(display_);
  if (format_ == nullptr || queue_ == nullptr) {
    error = "out of memory";
    return false;
  }

  if (shm_ == nullptr) {
    // The registry asked through a wrapper on our queue, so its answers come to us alone.
    void* wrapper = wl_->createWrapper(display_);
    if (wrapper == nullptr) {
      error = "out of memory";
      return false;
    }
    // Objects made through a proxy inherit its queue, so this must precede the request: the
    // registry, then the shared memory, its pools and their buffers all land on our queue. Setting
    // it on the display itself would move SDL's events too.
    wl_->setQueue(wl_->proxy(wrapper), queue_);
    auto* registry = reinterpret_cast<wl_registry*>(
        wl_->marshalFlags(wl_->proxy(wrapper), WL_DISPLAY_GET_REGISTRY, wl_->registryInterface,
                          wl_->versionOf(wrapper), 0, nullptr));
    wl_->destroyWrapper(wrapper);
    Binding binding{wl_->marshalFlags, wl_->shmInterface};
    wl_->addListener(
        wl_->proxy(registry),
        reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&TheRegistryListener)),
        &binding);
    // Blocks until the compositor has handled the registry request, by which time onGlobal has
    // seen the globals. The registry is destroyed right after, because its listener data is a
    // local variable.
    const bool answered = wl_->roundtripQueue(display_, queue_) >= 0;
    wl_->destroy(wl_->proxy(registry));
    shm_ = binding.shm;
    if (!answered || shm_ == nullptr) {
      error = "the compositor offers no shared memory";
      return false;
    }
  }

  // Four bytes a pixel, both buffers in one block: at 800 x 600 each takes 1,920,000 bytes, the
  // block 3,840,000, and the second buffer starts at byte 1,920,000 with rows of 3,200 bytes.
  const size_t bufferBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  const int fd = memfd_create("life-picture", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(2 * bufferBytes)) != 0) {
    error = std::string("no shared memory for the picture: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  memory_ = mmap(nullptr, 2 * bufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory_ == MAP_FAILED) {
    memory_ = nullptr;
    error = std::string("no shared memory for the picture: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  memoryBytes_ = 2 * bufferBytes;
  wl_proxy* pool = wl_->marshalFlags(wl_->proxy(shm_), WL_SHM_CREATE_POOL, wl_->poolInterface,
                                     wl_->versionOf(shm_), 0, nullptr, fd,
                                     static_cast<int32_t>(2 * bufferBytes));
  // Static because the library keeps the pointer to the listener, not a copy. It also keeps `this`
  // as the data, so the object must stay at one address while its buffers live.
  static const BufferListener bufferListener{&WaylandShmBuffers::released};
  for (size_t i = 0; i < buffers_.size(); ++i) {
    Buffer& b = buffers_[i];
    b.proxy =
        wl_->marshalFlags(pool, WL_SHM_POOL_CREATE_BUFFER, wl_->bufferInterface, wl_->version(pool),
                          0, nullptr, static_cast<int32_t>(i * bufferBytes), width, height,
                          width * 4, static_cast<uint32_t>(WL_SHM_FORMAT_XRGB8888));
    b.pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory_) + i * bufferBytes);
    b.busy = false;
    wl_->addListener(
        wl_->proxy(b.proxy),
        reinterpret_cast<void (**)(void)>(const_cast<BufferListener*>(&bufferListener)), this);
  }
  // The buffers keep the pool's memory alive on the compositor's side, so the pool can go as soon
  // as both are made.
  wl_->marshalFlags(pool, WL_SHM_POOL_DESTROY, nullptr, wl_->version(pool),
                    WL_MARSHAL_FLAG_DESTROY);
  ::close(fd);  // the compositor has its own descriptor once the request is sent
  wl_->flush(display_);
  width_ = width;
  height_ = height;
  scale_ = std::max(1, scale);
  current_ = 0;
  drawing_ = -1;
  return true;
}

// May be called repeatedly, or before any open(). Pixel pointers given out by begin() are dead
// afterwards, as the mapping goes too.
void WaylandShmBuffers::close() {
  for (Buffer& b : buffers_) {
    if (b.proxy != nullptr)
      wl_->marshalFlags(wl_->proxy(b.proxy), WL_BUFFER_DESTROY, nullptr, wl_->versionOf(b.proxy),
                        WL_MARSHAL_FLAG_DESTROY);
    b = Buffer{};
  }
  if (memory_ != nullptr) munmap(memory_, memoryBytes_);
  memory_ = nullptr;
  memoryBytes_ = 0;
  width_ = height_ = 0;
  drawing_ = -1;
}

// One roundtrip, not a wait until a buffer is free: true says only that the connection answered,
// so begin() looks at the busy marks again.
bool WaylandShmBuffers::waitForRelease() {
  ++waits_;
  return wl_->roundtripQueue(display_, queue_) >= 0;
}

uint32_t* WaylandShmBuffers::begin() {
  if (!isOpen()) return nullptr;
  // Reads nothing from the socket; it handles the releases SDL's pump has already queued, so the
  // busy marks are current before the choice below.
  if (wl_->dispatchQueuePending(display_, queue_) < 0) return nullptr;
  const int other = 1 - current_;
  if (buffers_[current_].busy && buffers_[other].busy && !waitForRelease()) return nullptr;
  // With buffer 0 newest: if 0 is free, or both are busy, 0 is drawn on again; if 0 is busy and 1
  // free, 0 is copied into 1 and 1 is used.
  if (!buffers_[current_].busy || buffers_[other].busy) {
    // The newest picture is free to draw on; or both are still being read, where a piece
    // drawn into the newest one shows at worst a moment early, and nothing waits longer.
    drawing_ = current_;
  } else {
    // The compositor still reads the newest picture: the other buffer takes a copy of it
    // and the new pieces go on top.
    std::memcpy(buffers_[other].pixels, buffers_[current_].pixels,
                static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    ++copies_;
    drawing_ = other;
  }
  return buffers_[drawing_].pixels;
}

void WaylandShmBuffers::end(const SDL_Rect* rects, int count, bool whole) {
  if (drawing_ < 0) return;
  Buffer& b = buffers_[drawing_];
  // Done even when nothing is shown: the buffer drawn on holds the whole newest picture, so the
  // next frame must build on it.
  current_ = drawing_;
  drawing_ = -1;
  if (!whole && count == 0) return;
  wl_proxy* surface = reinterpret_cast<wl_proxy*>(surface_);
  const uint32_t version = wl_->version(surface);
  wl_->marshalFlags(surface, WL_SURFACE_ATTACH, nullptr, version, 0, b.proxy, 0, 0);
  if (version >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION)
    wl_->marshalFlags(surface, WL_SURFACE_SET_BUFFER_SCALE, nullptr, version, 0, scale_);
  const SDL_Rect all{0, 0, width_, height_};
  if (whole) {
    rects = &all;
    count = 1;
  }
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    if (version >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
      wl_->marshalFlags(surface, WL_SURFACE_DAMAGE_BUFFER, nullptr, version, 0, r.x, r.y, r.w, r.h);
    } else {
      // Older surfaces take damage in points: round outwards.
      const int x0 = r.x / scale_, y0 = r.y / scale_;
      const int x1 = (r.x + r.w + scale_ - 1) / scale_, y1 = (r.y + r.h + scale_ - 1) / scale_;
      wl_->marshalFlags(surface, WL_SURFACE_DAMAGE, nullptr, version, 0, x0, y0, x1 - x0, y1 - y0);
    }
  }
  // Attach, scale and damage are only pending until this commit, which applies them together, so
  // it must come last.
  wl_->marshalFlags(surface, WL_SURFACE_COMMIT, nullptr, version, 0);
  b.busy = true;
  // Requests wait in the client's own buffer until flushed; without this the frame could stay
  // unsent until something else flushes the connection.
  wl_->flush(display_);
}

}  // namespace devices
