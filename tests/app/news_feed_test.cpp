// The news feed: the slash-code format parsed into items and the update notice, the second
// text split into lines, and downloads from a local HTTP server that answers, is down, is slow
// or answers garbage.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/news/news_feed.h"
#include "tests/platform/scoped_env.h"

namespace {

TEST(NewsFeedFormat, OneHeadlineWithItsBody) {
    NewsFeed feed;
    feed.parseNews("/h/Big Winner/b/The favourite won by a length./e/", 1063);
    ASSERT_EQ(feed.itemCount(), 1);
    EXPECT_EQ(feed.item(0).kind, NewsItem::kHeadline);
    EXPECT_STREQ(feed.title(0), "Big Winner");
    EXPECT_STREQ(feed.body(0), "The favourite won by a length.");
    EXPECT_STREQ(feed.title(1), "");
}

// The version is read from the digits after the 'v', and the title stops just before that letter,
// keeping its trailing space. The slashes inside the address are no codes, so the text after /w/
// runs on to /e/. With 1063 running, 1064 is newer and gives a notice; with 1064 running, the same
// text gives none.
TEST(NewsFeedFormat, UpdateNoticeNamesANewerVersionOnly) {
    const std::string text = "/l/A line\r\n/u/Corvanel update v1064/w/http://example.invalid/get/e/";
    NewsFeed feed;
    feed.parseNews(text, 1063);
    ASSERT_EQ(feed.itemCount(), 2);
    EXPECT_EQ(feed.item(1).kind, NewsItem::kUpdate);
    EXPECT_EQ(feed.item(1).version, 1064);
    EXPECT_STREQ(feed.title(1), "Corvanel update ");
    ASSERT_NE(feed.updateText(), nullptr);
    EXPECT_STREQ(feed.updateText(), "http://example.invalid/get");
    feed.parseNews(text, 1064);
    EXPECT_EQ(feed.updateText(), nullptr);
}

TEST(NewsFeedFormat, VersionDigitsAreOneToEight) {
    NewsFeed feed;
    // The text holds two candidates: v9 is passed over and stays part of the title, while v2
    // supplies the version and ends the title.
    feed.parseNews("/u/Now v9 then v2 is out/e/", 1);
    ASSERT_EQ(feed.itemCount(), 1);
    EXPECT_EQ(feed.item(0).version, 2);
    EXPECT_STREQ(feed.title(0), "Now v9 then ");
}

TEST(NewsFeedFormat, ItemsEndAtTheNextOpeningCodeAndAtTwentyItems) {
    NewsFeed feed;
    // The first item ends where the second /h/ opens, with "x" as its extra text. The empty second
    // /b/ does not wipe out "body", and the last item needs no /e/ because the end of the text
    // closes it.
    feed.parseNews("/h/One/w/x/h/Two/b/body/b//l/Three", 0);
    ASSERT_EQ(feed.itemCount(), 3);
    EXPECT_STREQ(feed.extra(0), "x");
    EXPECT_STREQ(feed.body(1), "body");
    EXPECT_STREQ(feed.title(2), "Three");
    std::string many;
    for (int i = 0; i < 30; ++i) many += "/h/item" + std::to_string(i);
    feed.parseNews(many, 0);
    EXPECT_EQ(feed.itemCount(), NewsFeed::kMaxItems);
    // Each parse starts afresh: a text without codes leaves no items, not those of the parse
    // before.
    feed.parseNews("no codes at all", 0);
    EXPECT_EQ(feed.itemCount(), 0);
}

TEST(NewsFeedFormat, LinesSkipEmptyOnesAndAreCut) {
    NewsFeed feed;
    // Both CR LF and a bare LF end a line. The blank line is not counted, and what is cut from the
    // 300 characters does not become a fourth line.
    feed.splitLines("first\r\n\r\nsecond\n" + std::string(300, 'x') + "\n");
    ASSERT_EQ(feed.lineCount(), 3);
    EXPECT_EQ(feed.line(1), "second");
    EXPECT_EQ(feed.line(2).size(), NewsFeed::kMaxLineLength);
}

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request the same way.
class LocalServer {
public:
    // Answer sends a proper reply with the body, Slow holds the connection for 2500 ms and closes
    // it without sending a byte, and Garbage sends bytes that have no HTTP status line.
    enum class Mode { Answer, Slow, Garbage };

    LocalServer(Mode mode, std::string body) : mode_(mode), body_(std::move(body)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port in addr is still 0, so the system picks a free one and getsockname reads it
        // back for url(). The socket listens before the thread starts, so a client may connect as
        // soon as the constructor is done. If bind or listen fails, port_ stays 0 and no thread
        // runs.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 4) != 0) return;
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        stop_ = true;
        // The serving thread is usually blocked in accept; shutdown wakes it with an error and
        // serve() returns. stop_ is set first so that a thread busy with a client also leaves its
        // loop.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        // Without a started thread, join would throw. After a slow request this may wait for the
        // rest of the 2500 ms.
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string lastRequest() const { return request_; }

private:
    void serve() {
        while (!stop_) {
            const int client = accept(fd_, nullptr, nullptr);
            // A failed accept is the normal way out, brought about by the destructor.
            if (client < 0) return;
            char buffer[2048];
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            // Stored before the reply goes out; the other way round, a test could have its answer
            // before lastRequest() was filled.
            if (got > 0) request_.assign(buffer, static_cast<std::size_t>(got));
            std::string reply;
            if (mode_ == Mode::Answer)
                reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) + "\r\n\r\n" + body_;
            else if (mode_ == Mode::Garbage)
                reply = "\x01\x02 this is not http at all \xff\xfe\r\n\r\n";
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            // A client that gave up waiting may have closed its end; MSG_NOSIGNAL turns the
            // SIGPIPE that would end the test program into a plain error.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    Mode mode_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string request_;
};

TEST(NewsFeedDownload, NewsFromTheServerIsParsed) {
    LocalServer server(LocalServer::Mode::Answer, "/h/Served headline/b/From the test server./e/");
    testsupport::ScopedEnv env;
    env.set(NewsFeed::kServerSetting, server.url());
    NewsFeed feed;
    ASSERT_TRUE(feed.downloadNews(1063));
    EXPECT_FALSE(feed.notDownloaded());
    ASSERT_EQ(feed.itemCount(), 1);
    EXPECT_STREQ(feed.title(0), "Served headline");
    // The version handed to downloadNews becomes part of the file name asked for.
    EXPECT_NE(server.lastRequest().find("GET /assets/n/zn6news1063.txt"), std::string::npos);
    EXPECT_NE(server.lastRequest().find("User-Agent: mnews-agent/1.0"), std::string::npos);
}

TEST(NewsFeedDownload, NoServerDownSlowOrGarbageLeavesTheFeedEmpty) {
    testsupport::ScopedEnv env;
    NewsFeed feed;
    env.unset(NewsFeed::kServerSetting);
    EXPECT_FALSE(feed.downloadNews(1063));   // no address set: nothing is fetched

    int closedPort = 0;
    {
        LocalServer gone(LocalServer::Mode::Answer, "");
        // Takes the port number after the last colon, as "http:" has one too. When the block ends
        // the server is destroyed, so the port is known but nobody listens on it.
        closedPort = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
    }
    env.set(NewsFeed::kServerSetting, "http://127.0.0.1:" + std::to_string(closedPort));
    EXPECT_FALSE(feed.downloadNews(1063));

    LocalServer slow(LocalServer::Mode::Slow, "");
    env.set(NewsFeed::kServerSetting, slow.url());
    feed.setTimeout(1);
    EXPECT_FALSE(feed.downloadLines());

    LocalServer garbage(LocalServer::Mode::Garbage, "");
    env.set(NewsFeed::kServerSetting, garbage.url());
    EXPECT_FALSE(feed.downloadNews(1063));
    EXPECT_TRUE(feed.notDownloaded());
    EXPECT_EQ(feed.itemCount(), 0);
    EXPECT_EQ(feed.updateText(), nullptr);
}

}  // namespace
