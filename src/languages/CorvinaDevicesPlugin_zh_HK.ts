<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>藍牙已關閉</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>未能使用藍牙</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>沒有錯誤</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>未啟用大約/精確位置權限</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>缺少位置權限。未能進行搜尋</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>此平台目前不支援信標監察及測距</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>藍牙適配器已關閉，請先開啟，然後再搜尋裝置</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>藍牙不可用或已關閉</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>裝置搜尋正在進行。請於完成後再試</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>寫入裝置或讀取裝置資料時發生錯誤</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>發生不明錯誤</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>未能建立工作階段</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>未能開始區域監察</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>未能開始區域測距</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>未能停止區域監察</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>未能停止區域測距</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> 不是有效的 UUID。</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>不支援此 major 及 minor 參數組合</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>低功耗藍牙控制器已斷開連接</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>不支援此平台</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>寫入被拒絕：連結已中斷，正在重新連線</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>找不到主機</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>連線被拒絕：連接埠上沒有監聽者</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>連線已被對方關閉</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>沒有回應：連線逾時</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>連線失敗</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>未連線：沒有傳送任何內容</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>沒有可連線的主機</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>連接埠不在 1 至 65535 之間</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd 沒有在該主機及連接埠上執行</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd 拒絕了一個要求</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>對方不是 gpsd：它傳送了一行不是 JSON 的內容</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd 不接收給其接收器的資料</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>連接埠已被佔用</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>無法在該連接埠上監聽</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>不是可監聽的位址</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>不是傳送者的位址</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>沒有在監聽：沒有傳送任何內容</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>尚未收到可回寫的傳送者</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>寫入被拒絕：裝置未連線</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>裝置未提供藍牙 LE UART 服務（Nordic UART Service）</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>裝置拒絕傳送其 UART 資料</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>與裝置的藍牙低功耗連結已中斷</translation>
    </message>
</context>
</TS>
