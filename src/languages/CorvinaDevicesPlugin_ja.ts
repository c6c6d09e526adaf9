<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth がオフになっています</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth を利用できません</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>エラーはありません</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>おおよその位置情報/正確な位置情報の権限が有効になっていません</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>位置情報の権限がありません。検索を実行できません</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>このプラットフォームは現在、ビーコンのモニタリングと測距に対応していません</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth アダプターの電源がオフです。デバイスの検出を行う前に電源をオンにしてください</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth が利用できないか、電源がオフになっています</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>デバイスの検出を実行中です。完了してからもう一度お試しください</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>デバイスへの書き込みまたはデバイスからの読み取り中にエラーが発生しました</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>不明なエラーが発生しました</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>セッションの作成に失敗しました</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>リージョンのモニタリングを開始できません</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>リージョンの測距を開始できません</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>リージョンのモニタリングを停止できません</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>リージョンの測距を停止できません</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> は有効な UUID ではありません。</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>major と minor パラメーターのこの組み合わせはサポートされていません</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Bluetooth Low Energy コントローラーとの接続が切断されました</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>このプラットフォームはサポートされていません</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>書き込みを拒否しました: リンクが切断され、再接続中です</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>ホストが見つかりません</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>接続が拒否されました: ポートで待ち受けているものがありません</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>相手側が接続を閉じました</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>応答がありません: 接続がタイムアウトしました</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>接続に失敗しました</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>接続されていません: 何も送信されませんでした</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>接続先のホストがありません</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>ポートが 1 から 65535 の範囲にありません</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>そのホストとポートで gpsd が動作していません</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd が要求を拒否しました</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>相手側は gpsd ではありません: JSON ではない行を送ってきました</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd は受信機向けのデータを受け付けません</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>ポートは使用中です</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>ポートで待ち受けできません</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>待ち受けに使えるアドレスではありません</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>送信元のアドレスではありません</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>待ち受けていません: 何も送信されませんでした</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>書き込み先の送信元がまだ受信されていません</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>書き込みが拒否されました: デバイスが接続されていません</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>デバイスに Bluetooth LE の UART サービス (Nordic UART Service) がありません</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>デバイスが UART データの送信を拒否しました</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>デバイスとの Bluetooth Low Energy リンクが失われました</translation>
    </message>
</context>
</TS>
