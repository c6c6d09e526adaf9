<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth dimatikan</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth tidak tersedia</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Tidak ada kesalahan</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Izin lokasi perkiraan/akurat tidak diaktifkan</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Izin lokasi tidak ada. Pencarian tidak dapat dilakukan</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Platform ini saat ini tidak mendukung pemantauan beacon dan pengukuran jarak</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Adaptor Bluetooth dimatikan, nyalakan terlebih dahulu sebelum mencari perangkat</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth tidak tersedia atau dimatikan</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Pencarian perangkat sedang berjalan. Silakan coba lagi setelah selesai</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Terjadi kesalahan saat menulis ke atau membaca dari perangkat</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Terjadi kesalahan yang tidak diketahui</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Gagal membuat sesi</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Tidak dapat memulai pemantauan wilayah</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Tidak dapat memulai pengukuran jarak di wilayah</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Tidak dapat menghentikan pemantauan wilayah</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Tidak dapat menghentikan pengukuran jarak di wilayah</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> bukan UUID yang valid.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinasi parameter major dan minor tidak didukung</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Koneksi ke pengontrol Bluetooth Low Energy terputus</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platform tidak didukung</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Penulisan ditolak: tautan terputus dan sedang menyambung ulang</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host tidak ditemukan</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Koneksi ditolak: tidak ada yang mendengarkan di port</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Koneksi ditutup oleh pihak lain</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Tidak ada jawaban: waktu koneksi habis</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Koneksi gagal</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Tidak terhubung: tidak ada yang dikirim</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Tidak ada host untuk dihubungi</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Port tidak di antara 1 dan 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd tidak berjalan di host dan port tersebut</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd menolak sebuah permintaan</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Pihak lain bukan gpsd: ia mengirim baris yang bukan JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd tidak menerima data untuk penerimanya</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port sedang digunakan</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Tidak dapat mendengarkan di port</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Bukan alamat untuk mendengarkan</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Bukan alamat pengirim</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Tidak mendengarkan: tidak ada yang dikirim</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Belum ada pengirim yang terdengar untuk ditulisi</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Penulisan ditolak: perangkat tidak tersambung</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Perangkat tidak menyediakan layanan UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Perangkat menolak mengirim data UART-nya</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Tautan Bluetooth Low Energy ke perangkat terputus</translation>
    </message>
</context>
</TS>
