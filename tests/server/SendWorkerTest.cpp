// The sending thread over a real loopback connection: what the peer's full window leaves comes
// back exactly, and a closed peer is reported.
#include "server/net/SendWorker.h"

#include <gtest/gtest.h>

#include <asio.hpp>

#include <numeric>
#include <optional>

namespace server {
namespace {

class SendWorkerTest : public ::testing::Test {
protected:
    SendWorkerTest() {
        asio::ip::tcp::acceptor acceptor(m_Loop, {asio::ip::make_address("127.0.0.1"), 0});
        m_Peer.connect(acceptor.local_endpoint());
        m_Sender = acceptor.accept();
        // Small buffers, so that the window fills after a few hundred KiB.
        m_Sender.set_option(asio::socket_base::send_buffer_size(64 << 10));
        m_Peer.set_option(asio::socket_base::receive_buffer_size(64 << 10));
    }

    SendResult SendAndWait(std::vector<std::vector<uint8_t>> frames) {
        std::optional<SendResult> result;
        m_Worker.Send(m_Sender.native_handle(), std::move(frames),
                      [&result](SendResult sent) { result = std::move(sent); });
        while (!result)
            m_Loop.run_one();
        return std::move(*result);
    }

    asio::io_context m_Loop;
    // Results are posted from the worker's thread: the loop waits for them.
    asio::executor_work_guard<asio::io_context::executor_type> m_Waiting = asio::make_work_guard(m_Loop);
    asio::ip::tcp::socket m_Peer{m_Loop};
    asio::ip::tcp::socket m_Sender{m_Loop};
    SendWorker m_Worker{m_Loop};
};

TEST_F(SendWorkerTest, WhatAFullWindowLeavesComesBackInOrder) {
    std::vector<uint8_t> all;
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> frame(1000 + i % 7);
        std::iota(frame.begin(), frame.end(), static_cast<uint8_t>(i));
        all.insert(all.end(), frame.begin(), frame.end());
        frames.push_back(std::move(frame));
    }
    SendResult result = SendAndWait(std::move(frames));
    ASSERT_FALSE(result.complete) << "2 MB do not fit a peer's window that nobody reads";
    EXPECT_EQ(result.error, 0) << "a full window is no failure";
    EXPECT_GT(result.written, 0u);
    std::vector<uint8_t> rest(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(result.written));
    for (const std::vector<uint8_t>& frame : result.frames)
        rest.insert(rest.end(), frame.begin(), frame.end());
    EXPECT_EQ(rest, all) << "the frames given back are exactly the bytes not taken";

    std::vector<uint8_t> arrived(result.written);
    asio::read(m_Peer, asio::buffer(arrived));
    EXPECT_TRUE(std::equal(arrived.begin(), arrived.end(), all.begin()));
}

TEST_F(SendWorkerTest, AClosedPeerIsAnError) {
    m_Peer.close();
    SendResult result;
    // The first send may still be taken; the peer's reset makes a later one fail.
    for (int attempt = 0; attempt < 100 && result.error == 0; ++attempt)
        result = SendAndWait({std::vector<uint8_t>(1000, 7)});
    EXPECT_NE(result.error, 0);
    EXPECT_FALSE(result.complete);
    ASSERT_EQ(result.frames.size(), 1u);
    EXPECT_EQ(result.frames.front().size(), 1000u);
}

} // namespace
} // namespace server
