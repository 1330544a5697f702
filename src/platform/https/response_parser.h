// Collects a Response from Beast's parser. (Beast's own message type would do, but that it refuses
// a single header field of more than 64 KiB.)
#pragma once

#include <boost/beast/http/basic_parser.hpp>

#include "platform/https/client.h"

namespace pellan {

// Fills `response` while the base class parses and calls back: first the status, then the header
// fields, then the body piece by piece. Of the fields, just the location and the content type are
// kept, and a repeated one replaces the earlier. The response is whole only once the parser is
// done. A message over either limit makes the parse fail.
class ResponseParser : public boost::beast::http::basic_parser<false> {
 public:
  static constexpr uint32_t headerLimit = 256 * 1024;
  static constexpr uint32_t bodyLimit = 16 * 1024 * 1024;

  ResponseParser() {
    header_limit(headerLimit);
    body_limit(bodyLimit);
  }

  Response response;

 private:
  using Field = boost::beast::http::field;
  using Text = boost::beast::string_view;
  using Failure = boost::beast::error_code;

  void on_response_impl(int status, Text, int, Failure&) override { response.status = status; }

  void on_field_impl(Field field, Text, Text value, Failure&) override {
    // Fields after a chunked body arrive through this same callback, and must not replace those of
    // the header.
    if (is_header_done()) {
      return;  // A trailer.
    }
    if (field == Field::location) {
      response.location = value;
    } else if (field == Field::content_type) {
      response.contentType = value;
    }
  }

  size_t on_body_impl(Text bytes, Failure&) override {
    response.body += bytes;
    // Tells the parser that the whole piece was consumed.
    return bytes.size();
  }

  // A chunked body comes through here instead, already freed of its chunk framing.
  size_t on_chunk_body_impl(uint64_t, Text bytes, Failure& failure) override {
    return on_body_impl(bytes, failure);
  }

  // Pure virtual in the base class, so they need a body even with nothing to do.
  void on_request_impl(boost::beast::http::verb, Text, Text, int, Failure&) override {}
  void on_header_impl(Failure&) override {}
  void on_body_init_impl(const boost::optional<uint64_t>&, Failure&) override {}
  void on_chunk_header_impl(uint64_t, Text, Failure&) override {}
  void on_finish_impl(Failure&) override {}
};

}  // namespace pellan
