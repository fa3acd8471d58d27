/*
 * Checks the Rc4 class against the published RFC 6229 keystream vectors and checks that its
 * keystream carries on across calls. It then checks that ScrambleModule::DoUnscramble undoes
 * itself, keeps the length, starts a fresh key schedule on each call and depends on the second key
 * piece. The DoUnscramble tests call SetKeyPiecesFromBuild first, because the pieces are shared
 * static state that one test changes and puts back.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/tables/Rc4.h"
#include "engine/tables/ScrambleModule.h"

namespace {

struct KnownAnswer {
  const char* key;
  int offset;
  const char* stream;
};

// RFC 6229, keys 0x0102030405 (40 bits) and 0x0102...10 (128 bits).
const KnownAnswer kRfc6229[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
    {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
    {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
    {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    {"0102030405060708090a0b0c0d0e0f10", 240, "065902e4b620f6cc36c8589f66432f2b"},
    {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
    {"0102030405060708090a0b0c0d0e0f10", 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
};

TEST(Rc4, MatchesTheKnownAnswerVectors) {
  for (const KnownAnswer& vector : kRfc6229) {
    const QByteArray key = QByteArray::fromHex(vector.key);
    Rc4 cipher(reinterpret_cast<const uint8_t*>(key.constData()), static_cast<size_t>(key.size()));
    // A zero-filled buffer turns the output of apply into the raw keystream. Its length of offset
    // + 16 puts the 16 compared bytes at the offset, so for offset 4096 the buffer is 4112 bytes
    // and only its last 16 are checked.
    QByteArray stream(vector.offset + 16, '\0');
    cipher.apply(reinterpret_cast<uint8_t*>(stream.data()), static_cast<size_t>(stream.size()));
    EXPECT_EQ(stream.mid(vector.offset).toHex(), QByteArray(vector.stream))
        << vector.key << " at " << vector.offset;
  }
}

TEST(Rc4, KeyStreamContinuesAcrossCalls) {
  const QByteArray key = QByteArray::fromHex("0102030405");
  Rc4 whole(reinterpret_cast<const uint8_t*>(key.constData()), 5);
  Rc4 pieces(reinterpret_cast<const uint8_t*>(key.constData()), 5);
  QByteArray a(300, 'x'), b(300, 'x');
  whole.apply(reinterpret_cast<uint8_t*>(a.data()), 300);
  // Splitting the 300 bytes as 7 then 293 must give the same bytes as one call, which holds only
  // if the cipher keeps its state between calls.
  pieces.apply(reinterpret_cast<uint8_t*>(b.data()), 7);
  pieces.apply(reinterpret_cast<uint8_t*>(b.data()) + 7, 293);
  EXPECT_EQ(a, b);
}

TEST(DoUnscramble, IsItsOwnInverseAndKeepsTheLength) {
  ScrambleModule::SetKeyPiecesFromBuild();
  for (const QByteArray& data : {QByteArray(), QByteArray("A"), QByteArray(1000, '\xFF'),
                                 QByteArray::fromHex("00010203fefd")}) {
    const QByteArray once = ScrambleModule::DoUnscramble(data);
    EXPECT_EQ(once.size(), data.size());
    EXPECT_EQ(ScrambleModule::DoUnscramble(once), data);
    EXPECT_EQ(ScrambleModule::DoUnscramble(data), once);  // fresh key schedule on every call
  }
  // A non-empty input must come out changed.
  EXPECT_NE(ScrambleModule::DoUnscramble("plain text"), QByteArray("plain text"));
}

TEST(DoUnscramble, UsesBothKeyPieces) {
  ScrambleModule::SetKeyPiecesFromBuild();
  const QByteArray withBuildKey = ScrambleModule::DoUnscramble("same bytes");
  const QString saved = ScrambleModule::KeyPiece2;
  // Keeps the first 27 characters of the second piece and puts '!' after them, and the output must
  // then change. The saved piece is put back afterwards so that later tests see the build key
  // again.
  ScrambleModule::KeyPiece2 = saved.left(27) + u'!';
  EXPECT_NE(ScrambleModule::DoUnscramble("same bytes"), withBuildKey);
  ScrambleModule::KeyPiece2 = saved;
}

}  // namespace
