// The server side of bench/update-memory: makes the payloads of the asset-update memory
// figures in FOLDER and serves them on 127.0.0.1 until its standard input closes. It prints
// the port it listens on, then one line per request. Each variant has its own folder of URLs:
//   /same/  version 1, what the bundled manifest has: the update is up to date (the baseline)
//   /file/  version 2 with one 63 MiB file
//   /zip/   version 2 with one zip archive holding one 63 MiB entry
// The bytes are pseudo-random, so the archive is as large as its entry.
#include "engine/Md5.h"

#include <httplib.h>
#include <minizip/zip.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPayloadBytes = 63u << 20;

// kPayloadBytes of a fixed pseudo-random sequence.
std::string payload()
{
    std::string bytes(kPayloadBytes, '\0');
    uint64_t state = 0x9e3779b97f4a7c15ull;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state >> 56);
    }
    return bytes;
}

bool writeZip(const std::string& path, const std::string& name, const std::string& bytes)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 1) == ZIP_OK &&
              zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
              zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string manifest(const std::string& base, const std::string& version, const std::string& assets)
{
    return "{\"version\": \"" + version + "\", \"packageUrl\": \"" + base + "pkg/\", \"remoteManifestUrl\": \"" + base +
           "project.manifest\", \"remoteVersionUrl\": \"" + base + "version.manifest\", \"assets\": {" + assets + "}}";
}

std::string assetEntry(const std::string& path, const std::string& bytes, bool compressed)
{
    return "\"" + path + "\": {\"md5\": \"" + engine::Md5::hex(bytes) +
           "\", \"size\": " + std::to_string(bytes.size()) + (compressed ? ", \"compressed\": true}" : "}");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::string bytes = payload();
    std::ofstream(folder + "big.bin", std::ios::binary) << bytes;
    if (!writeZip(folder + "big.zip", "big.bin", bytes)) {
        std::fprintf(stderr, "cannot write the archive\n");
        return 1;
    }
    const std::string archive = readFile(folder + "big.zip");

    httplib::Server server;
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
    const std::string host = "http://127.0.0.1:" + std::to_string(port);
    struct Variant {
        std::string name;
        std::string version;
        std::string assets;
    };
    const std::vector<Variant> variants = {
        {"same", "1", ""},
        {"file", "2", assetEntry("big.bin", bytes, false)},
        {"zip", "2", assetEntry("pack/big.zip", archive, true)},
    };
    for (const Variant& variant : variants) {
        const std::string base = host + "/" + variant.name + "/";
        const std::string version = "{\"version\": \"" + variant.version + "\"}";
        const std::string remote = manifest(base, variant.version, variant.assets);
        server.Get("/" + variant.name + "/version.manifest",
                   [version](const httplib::Request&, httplib::Response& response) {
                       response.set_content(version, "application/json");
                   });
        server.Get("/" + variant.name + "/project.manifest",
                   [remote](const httplib::Request&, httplib::Response& response) {
                       response.set_content(remote, "application/json");
                   });
    }
    server.Get("/file/pkg/big.bin", [&bytes](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "application/octet-stream");
    });
    server.Get("/zip/pkg/pack/big.zip", [&archive](const httplib::Request&, httplib::Response& response) {
        response.set_content(archive, "application/octet-stream");
    });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::cout << request.path << " " << response.status << std::endl;
    });

    std::thread serving([&server] { server.listen_after_bind(); });
    std::cout << port << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {}
    server.stop();
    serving.join();
    return 0;
}
