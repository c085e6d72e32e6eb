#pragma once

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace server {

// Items put from any thread, delivered in the order they were put, in batches, on the receiving
// loop: one wake-up per batch however many items join it while the loop is busy.
template <class Item> class Mailbox {
public:
    using Deliver = std::function<void(std::vector<Item>& batch)>;

    Mailbox(asio::io_context& receiver, Deliver deliver)
        : m_Receiver(receiver), m_Deliver(std::move(deliver)) {}
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    void Put(Item item) {
        bool wake = false;
        {
            std::lock_guard lock(m_Mutex);
            m_Items.push_back(std::move(item));
            wake = !std::exchange(m_WakePending, true);
        }
        if (wake)
            asio::post(m_Receiver, [this, alive = std::weak_ptr<bool>(m_Alive)] {
                if (!alive.expired())
                    DeliverAll();
            });
    }

private:
    void DeliverAll() {
        std::vector<Item> batch;
        {
            std::lock_guard lock(m_Mutex);
            batch.swap(m_Items);
            m_WakePending = false;
        }
        m_Deliver(batch);
    }

    asio::io_context& m_Receiver;
    Deliver m_Deliver;
    std::mutex m_Mutex;
    std::vector<Item> m_Items;
    bool m_WakePending = false;
    // Expires with the mailbox, so that a wake-up left on the loop never reaches it afterwards.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace server
