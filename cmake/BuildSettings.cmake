# Values the program needs at build time but must not spell out in its sources: the database
# credentials and the two key pieces of the stored-data decoder. They reach the code through one
# generated header, and the generators in tools/ read the same cache variables.
set(AK_DB_USER "Ctfh_VZ" CACHE STRING "Database user name (kept for the record; SQLCipher has no users)")
set(AK_DB_PASSWORD "_83196" CACHE STRING "Database password (6 characters)")
set(AK_DB_KEY_PREFIX "Qv7mLpe" CACHE STRING "Database key prefix (7 characters)")
set(AK_DB_KEY_SUFFIX "Rk2xTz9wLq4Nd" CACHE STRING "Database key suffix (13 characters)")
set(AK_DB_KDF_ROUNDS "64000" CACHE STRING "PBKDF2 rounds that derive a database file's key from the key text")
set(AK_SCRAMBLE_KEY_PIECE1 "Mv3#Kalvo!Tables@Piece-1" CACHE STRING "Stored-data key, first piece (24 characters)")
set(AK_SCRAMBLE_KEY_PIECE2 "q8Z&wR4%Lm2^Xn7*Bc5(Hd9)Jf6+" CACHE STRING "Stored-data key, second piece (28 characters)")
set(AK_UPDATE_SERVER "" CACHE STRING "Base address of the update server (empty: no update checks)")
set(AK_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Ed25519 public key (base64 of the 32 raw bytes) that signs the releases; empty: no download is opened")
option(AK_UPDATE_ALLOW_HTTP "Let the update check and the release download use plain http" OFF)
set(AK_UPDATE_DOWNLOAD_LIMIT_MIB "512" CACHE STRING
    "Largest release download in MiB; a longer body is stopped and deleted")

foreach(pair "AK_DB_PASSWORD;6" "AK_DB_KEY_PREFIX;7" "AK_DB_KEY_SUFFIX;13"
             "AK_SCRAMBLE_KEY_PIECE1;24" "AK_SCRAMBLE_KEY_PIECE2;28")
  list(GET pair 0 var)
  list(GET pair 1 len)
  string(LENGTH "${${var}}" actual)
  if(NOT actual EQUAL len)
    message(FATAL_ERROR "${var} must be ${len} characters long, not ${actual}")
  endif()
endforeach()

if(NOT AK_DB_KDF_ROUNDS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "AK_DB_KDF_ROUNDS must be a whole number above 0, not \"${AK_DB_KDF_ROUNDS}\"")
endif()

if(NOT AK_UPDATE_DOWNLOAD_LIMIT_MIB MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$")
  message(FATAL_ERROR "AK_UPDATE_DOWNLOAD_LIMIT_MIB must be a whole number of MiB from 1 to 99999, "
                      "not \"${AK_UPDATE_DOWNLOAD_LIMIT_MIB}\"")
endif()

if(AK_UPDATE_ALLOW_HTTP)
  set(AK_UPDATE_ALLOW_HTTP_VALUE true)
else()
  set(AK_UPDATE_ALLOW_HTTP_VALUE false)
endif()

if(AK_DEBUG_MESSAGES)
  set(AK_DEBUG_MESSAGES_VALUE true)
else()
  set(AK_DEBUG_MESSAGES_VALUE false)
endif()

set(AK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${AK_GENERATED_DIR}/BuildSettings.h @ONLY)
