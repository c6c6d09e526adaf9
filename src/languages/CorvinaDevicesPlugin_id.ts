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
